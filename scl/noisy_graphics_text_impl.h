#pragma once

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QString>

#include "scl/image.h"
#include "scl/noisy_graphics_text.h"

namespace Poker::scl
{

// The noisy text over a label kind `S`: text and font go to the graphics text, so that the
// label's own caption stays empty, and render makes the drawn text the label's only picture.
template <typename S>
class CNoisyGraphicsTextImpl : public INoisyGraphicsText, public S
{
public:
    CNoisyGraphicsTextImpl() : S(nullptr) {}

    const CFontDescription& font() const override { return m_graphicsFont; }
    CFontDescription& font() override { return m_graphicsFont; }
    void setFont(const CFontDescription& font) override
    {
        m_graphicsFont = font;
        if (this->isValid())
            this->updatePosition();
    }
    void getText(zad::base::CStringUtf8& out) const override { out = m_graphicsText; }
    void setText(const zad::base::CStringUtf8& text) override { m_graphicsText = text; }

    void render() override
    {
        this->images().clear();
        const CPosition client = this->clientRect();
        CImage picture(client.width, client.height);
        if (picture.isNull())
            return;
        if (!m_graphicsText.empty())
        {
            QPainter painter(&picture.canvas());
            painter.setPen(m_graphicsFont.color());
            painter.setFont(m_graphicsFont.font());
            painter.drawText(QRect(0, 0, client.width, client.height), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromUtf8(m_graphicsText.c_str(), static_cast<int>(m_graphicsText.size())));
        }
        if (this->images().load(picture, 1, 1))
            this->setImage(0, 0);
    }
};

}  // namespace Poker::scl
