#pragma once

namespace Poker::scl
{

class IForm;

// Whether a modal window of another form stands (another table's question, a dialog of the
// lobby): the player must answer it before this form may come over it. The form's own boxes and
// dialogs, which stand over its window and go with it, do not count. The foreground queue asks it
// before it brings a table forward. GUI thread only.
bool otherFormModalStands(IForm* form);

}  // namespace Poker::scl
