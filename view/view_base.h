// What the frame needs of the view: its window, its input and command
// handling, and the framework's update calls.
#pragma once

#include <memory>

#include "platform/command.h"
#include "platform/document.h"
#include "platform/view_window.h"

class CViewBase : public qv::ViewHandler, public qv::CommandTarget {
public:
    CViewBase() = default;
    ~CViewBase() override = default;
    // The window belongs to one view object: a copy (the view's values
    // taken for a computation) starts without one.
    CViewBase(const CViewBase& other) : qv::ViewHandler(), qv::CommandTarget(), document_(other.document_) {}
    CViewBase& operator=(const CViewBase& other)
    {
        document_ = other.document_;
        return *this;
    }

    // The view's window, made on first use (a view used only for its
    // mapping never needs one).
    qv::ViewWindow& Window()
    {
        if (!window_)
            window_ = std::make_unique<qv::ViewWindow>(*this);
        return *window_;
    }
    bool HasWindow() const { return window_ != nullptr; }

    // The document the view shows (null before the frame attaches it).
    void SetDocument(qv::Document* document) { document_ = document; }
    qv::Document* GetDocument() const { return document_; }

    // After a new or opened drawing.
    virtual void OnInitialUpdate() = 0;
    // The document asks for the drawing to be shown again.
    virtual void OnUpdate() = 0;
    // The document is about to take away or relink content of its own
    // accord (qv::Document::ContentsChanging): an input in progress ends.
    virtual void OnContentsChanging() {}

private:
    std::unique_ptr<qv::ViewWindow> window_;
    qv::Document* document_ = nullptr;
};
