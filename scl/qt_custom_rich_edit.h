#pragma once

#include <QTextBrowser>

class QMimeData;
class QUrl;

namespace Poker::scl
{

class CWidgetRichEdit;

// The QTextBrowser behind every Widgets rich edit: paints the edit's background picture under
// the text (dimmed while disabled), forwards text changes, links and context-menu requests to
// the edit, leaves Return to the parent unless the edit accepts it, copies plain text with icon
// names and pastes plain text only. Its document loads nothing by itself: pictures come from the
// edit's registered icons, every other resource is empty. Without owner (after the edit
// detached) it is a plain browser that loads nothing.
class QtCustomRichEdit : public QTextBrowser
{
    Q_OBJECT

public:
    QtCustomRichEdit(CWidgetRichEdit* owner, QWidget* parent);
    ~QtCustomRichEdit() override;

    void detachOwner() { m_owner = nullptr; }
    CWidgetRichEdit* owner() const { return m_owner; }

    QVariant loadResource(int type, const QUrl& name) override;

public slots:
    void onTextChanged();
    void onAnchorClicked(const QUrl& link);
    void onCustomContextMenuRequested(const QPoint& pos);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    CWidgetRichEdit* m_owner;
};

}  // namespace Poker::scl
