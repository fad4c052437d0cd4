#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "scl/combo_box.h"
#include "scl/control_impl.h"

namespace Poker::scl
{

// The combo box part common to both back ends, over the control base `B` (CWidgetControl or
// CQuickControl): the pressed bit of the state flags, the content size, the state pictures
// following the size, and the items, current index and editable flag carried across a
// re-creation (icons are not kept). Nothing of it is reported to the receiver.
template <typename B>
class CComboBoxImpl : public IComboBox, public B
{
public:
    explicit CComboBoxImpl(IComboBoxEvents* events) : IComboBox(events) {}

    IWindow* comboWindow() override { return this; }
    IControl* comboControl() override { return this; }

    std::int32_t stateFlags() const override
    {
        std::int32_t flags = B::stateFlags();
        if (isPressed())
            flags |= IControl::StatePressed;
        return flags;
    }

    void updatePosition() override
    {
        B::updatePosition();
        fitImagesToSize(this->currentPosition);
    }

    bool contentSize(CSize& size) override
    {
        if (images().isEmpty())
        {
            const std::int32_t height = this->windowRect().height;
            size = CSize(this->currentPosition.width, height < 1 ? this->currentPosition.height : height);
            return true;
        }
        size = CSize(images().cellWidth(), images().cellHeight());
        if (this->isInScrollableForm())
        {
            const CResizer resizer = this->createResizer();
            size.width = resizer.scaleWidth(size.width);
            size.height = resizer.scaleHeight(size.height);
        }
        return true;
    }

    // The list starts with the editable flag, the current index and the items.
    CStateList saveState(std::uint32_t style) override
    {
        CItems items;
        std::int32_t index = -1;
        bool editable = false;
        if (this->isValid())
        {
            const std::int32_t n = count();
            for (std::int32_t i = 0; i < n; ++i)
                items.emplace_back(itemText(i), itemData(i));
            index = currentIndex();
            editable = isEditable();
        }
        CStateList state = B::saveState(style);
        if (!state.empty())
        {
            state.template pushFront<CItems>(std::move(items));
            state.template pushFront<std::int32_t>(index);
            state.template pushFront<bool>(editable);
        }
        return state;
    }

    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        std::optional<bool> editable;
        std::optional<std::int32_t> index;
        std::optional<CItems> items;
        if (!state.empty())
        {
            editable = state.template takeFront<bool>();
            index = state.template takeFront<std::int32_t>();
            items = state.template takeFront<CItems>();
        }
        B::attachControl(object, id, state);
        if (!this->isValid())
            return;
        if (items && static_cast<std::size_t>(count()) != items->size())
        {
            clear();
            for (const auto& item : *items)
                addItem(item.first, item.second);
        }
        if (index && *index != currentIndex() && *index <= count() - 1)
            setCurrentIndex(*index);
        setEditable(editable.value_or(false));
    }

protected:
    using CItems = std::vector<std::pair<zad::base::CStringUtf8, std::int64_t>>;

    // The shared last step of creation: font, then position.
    void createCommon(const CPosition& position, const CFontDescription& font)
    {
        if (!this->isValid())
            return;
        this->setFont(font);
        this->setPosition(position);
    }
};

}  // namespace Poker::scl
