#pragma once

#include <cstdint>

#include <QLineEdit>

class QKeyEvent;

namespace Poker::scl
{

class CWidgetEdit;

// The QLineEdit behind every Widgets edit: paints the edit's background picture under the text
// (dimmed while disabled), forwards text changes and focus to the edit, and in hot-key mode turns
// each key press into the name of the key instead of typing. Without owner (after the edit
// detached) it is a plain QLineEdit.
class QtCustomLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    QtCustomLineEdit(CWidgetEdit* owner, const QString& text, QWidget* parent);
    ~QtCustomLineEdit() override;

    void detachOwner() { m_owner = nullptr; }
    CWidgetEdit* owner() const { return m_owner; }

public slots:
    void onTextChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class HotKeyResult
    {
        Unchanged,
        Set,
        // The key sequence's text, kept only when the validator accepts it.
        SetIfValid,
    };
    // The text a key press leaves in hot-key mode.
    HotKeyResult hotKeyText(const QKeyEvent* event, std::int32_t classes, QString& text) const;

    CWidgetEdit* m_owner;
};

}  // namespace Poker::scl
