#pragma once

#include <cstdint>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "base/logging/call_guarded.h"
#include "scl/banner.h"
#include "scl/control_impl.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/static.h"
#include "scl/timer.h"

namespace Poker::scl
{

// The banner part common to both back ends, over the control base `T` (CWidgetControl or
// CQuickControl): the banner has no text and keeps the size it is given, routes its load timer
// to the page logic, and lets a still picture of the page (the snapshot, a label of the same
// back end) stand in for the view while its form animates. Re-creation keeps the snapshot's
// picture and shows the default or error page again.
template <typename T>
class CBannerImpl : public IBanner, public T
{
public:
    // The snapshot label's control id.
    static constexpr std::int32_t kSnapshotId = -777;
    static constexpr int kRestoreDelayMs = 100;
    static constexpr int kSnapshotDropDelayMs = 400;

    CBannerImpl() : m_snapshot(IStatic::createInstance(this->T::kind(), nullptr)) {}
    ~CBannerImpl() override
    {
        // The view dies with the control base, after this: it must find the banner gone.
        markDestroyed();
        events = nullptr;
    }

    // A page has no font: the font is only kept.
    void setFont(const CFontDescription& font) override { CControlText::setFont(font); }
    void getText(zad::base::CStringUtf8& out) const override { out.clear(); }
    void setText(const zad::base::CStringUtf8&) override {}

    // A banner keeps the size it has.
    bool contentSize(CSize& size) override
    {
        size = CSize(this->currentPosition.width, this->currentPosition.height);
        return true;
    }

    void onTimer(CTimer* timer) override
    {
        if (!onBannerTimer(timer->id()))
            T::onTimer(timer);
    }

    void destroyWindow() override
    {
        this->killTimer(kLoadTimerId);
        if (IWindow* label = snapshotWindow(); label != nullptr && label->isValid())
            label->destroyWindow();
        T::destroyWindow();
    }

    // In snapshot mode the label answers show and hide requests for the view.
    void showWindow(bool show) override
    {
        IWindow* label = snapshotWindow();
        if (m_snapshotMode && label != nullptr && label->isValid())
            label->showWindow(show);
        else
            T::showWindow(show);
    }

    // The snapshot's picture goes in front of the kept state.
    CStateList saveState(std::uint32_t style) override
    {
        CImage picture;
        IWindow* label = snapshotWindow();
        if (m_snapshotMode && label != nullptr && label->isValid())
        {
            if (!m_snapshot->images().isEmpty())
                picture = m_snapshot->images().at(0, 0);
            // The view is hidden only for the snapshot: what the player sees is the label, and
            // that is what the new view must keep.
            if (this->isValid() && this->isHidden() != label->isHidden())
                T::showWindow(!label->isHidden());
        }
        CStateList state = T::saveState(style);
        if (!state.empty())
            state.template pushFront<CImage>(picture);
        return state;
    }

    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        CImage picture;
        if (!state.empty())
            picture = state.template takeFront<CImage>().value_or(CImage());
        T::attachControl(object, id, state);
        if (showingDefaultPage())
            showDefaultPage();
        else if (showingErrorPage())
            showErrorPage();
        if (m_snapshotMode && !picture.isNull())
            showSnapshot(picture);
    }

    void setSnapshotMode(bool on) override
    {
        if (on == m_snapshotMode)
            return;
        m_snapshotMode = on;
        QObject* view = this->object();
        if (view == nullptr)
            return;
        const QPointer<QObject> guard(view);
        const std::uint64_t id = serial();
        if (on)
        {
            CImage picture;
            IWindow* label = snapshotWindow();
            if (label == nullptr || !label->isValid())
                grabPage(picture);
            if (guard != nullptr && isAlive(this, id) && m_snapshotMode)
                showSnapshot(picture);
            return;
        }
        QTimer::singleShot(kRestoreDelayMs, view, [this, guard, id] {
            zad::base::callGuarded("CBannerImpl::restoreFromSnapshot", [&] {
                if (guard != nullptr && isAlive(this, id) && !m_snapshotMode)
                    restoreFromSnapshot();
            });
        });
        QTimer::singleShot(kSnapshotDropDelayMs, view, [this, guard, id] {
            zad::base::callGuarded("CBannerImpl::dropSnapshot", [&] {
                if (guard == nullptr || !isAlive(this, id) || m_snapshotMode)
                    return;
                if (IWindow* label = snapshotWindow(); label != nullptr && label->isValid())
                    label->destroyWindow();
            });
        });
    }

    // The label standing in for the view, or null.
    IStatic* snapshotStatic() const { return m_snapshot.get(); }

protected:
    CTimersHolder& bannerTimers() override { return *this; }

    // The part of create both back ends run last, on a valid window.
    void finishCreate(const CPosition& position)
    {
        if (this->isValid())
            this->setPosition(position);
    }

    void showSnapshot(const CImage& picture)
    {
        IWindow* label = snapshotWindow();
        if (label == nullptr)
            return;
        const bool hidden = label->isValid() ? label->isHidden() : this->isHidden();
        if (!label->isValid())
        {
            if (auto* control = dynamic_cast<IControl*>(m_snapshot.get()))
            {
                control->setResizePolicy(this->resizePolicy);
                control->setAltResizePolicy(this->altResizePolicy);
            }
            CPosition position = this->currentPosition;
            const std::uint32_t style = hidden ? IControl::StyleHidden : 0;
            IWindow* parent = this->parentWindow(true);
            if (picture.isNull())
            {
                position.widthGiven = true;
                position.heightGiven = true;
                m_snapshot->create(parent, position, zad::base::CStringUtf8(), this->font(), style, kSnapshotId);
            }
            else if (picture.width() != position.width || picture.height() != position.height)
            {
                CImage fitted;
                picture.scaled(position.width, position.height, fitted);
                m_snapshot->create(parent, position, zad::base::CStringUtf8(), this->font(), fitted, style,
                                   kSnapshotId);
            }
            else
            {
                m_snapshot->create(parent, position, zad::base::CStringUtf8(), this->font(), picture, style,
                                   kSnapshotId);
            }
            if (label->isValid())
                label->stackUnder(this);
        }
        if (hidden)
            return;
        if (!label->isValid())
        {
            T::showWindow(false);
            return;
        }
        // The view goes on the next turn, once the label is painted in its place.
        QObject* view = this->object();
        if (view == nullptr)
            return;
        const QPointer<QObject> guard(view);
        const std::uint64_t id = serial();
        QTimer::singleShot(0, view, [this, guard, id] {
            zad::base::callGuarded("CBannerImpl::showSnapshot", [&] {
                if (guard != nullptr && isAlive(this, id) && m_snapshotMode)
                    T::showWindow(false);
            });
        });
    }

    void restoreFromSnapshot()
    {
        if (m_snapshotMode || !this->isHidden())
            return;
        IWindow* label = snapshotWindow();
        const bool labelShown = label != nullptr && label->isValid();
        if (labelShown)
            this->stackUnder(label);
        if (!labelShown || !label->isHidden())
            T::showWindow(true);
        if (labelShown)
            label->destroyWindow();
    }

private:
    IWindow* snapshotWindow() const { return m_snapshot != nullptr ? m_snapshot->staticWindow() : nullptr; }

    std::unique_ptr<IStatic> m_snapshot;
};

}  // namespace Poker::scl
