#pragma once

#include <QLabel>

namespace Poker::scl
{

class CWidgetStatic;

// The QLabel behind every Widgets label: paints the label's picture cell (fitted or covering
// when asked) and its text through the control text painter, reports presses and links to the
// label's receiver, and runs the "info" tool tip that shows on entering and toggles per click.
// Without owner (after the label detached) it is a plain QLabel.
class QtCustomLabel : public QLabel
{
    Q_OBJECT

public:
    QtCustomLabel(CWidgetStatic* owner, QWidget* parent);
    ~QtCustomLabel() override;

    void detachOwner() { m_owner = nullptr; }
    CWidgetStatic* owner() const { return m_owner; }
    bool toolTipShown() const { return m_toolTipShown; }

    // The rectangle a picture of `imageSize` is drawn into inside `area`: the whole area, or its
    // centred part of the picture's aspect ratio (fit), or a centred area larger than `area`
    // that covers it (fill: the overflow is clipped evenly on both sides).
    static QRect pictureRect(const QRect& area, const QSize& imageSize, bool fit, bool fill);

public slots:
    void onLinkClicked(const QString& link);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void requestToolTip();
    void paintContent(QPainter*& painter, bool hasMovie);

    CWidgetStatic* m_owner;
    bool m_toolTipShown = true;
};

}  // namespace Poker::scl
