// What the message server needs of a window: delivery of event records,
// the handle it is registered under in the window registry, its status,
// modality and focus, its screen area and its end. The framework's window
// class implements it. A window is also an rt::Object (the framework's
// objects all are), so that it can be the target of an event record: a
// class that implements both answers itself in windowObject, and this
// interface's kFacet in its rt::Object::facetOf, so that the server finds
// either side from the other without a cross-cast on every key.
#pragma once

#include <memory>

#include "orbel/engine/window_status.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb {

class ServerWindow {
 public:
  ServerWindow() = default;
  ServerWindow(const ServerWindow&) = delete;
  ServerWindow& operator=(const ServerWindow&) = delete;
  virtual ~ServerWindow() = default;

  // Names this interface as a facet of the window's object.
  static const rt::FacetTag kFacet;

  // The same window as an rt::Object; null for a window that is none.
  virtual rt::Object* windowObject() = 0;

  // Offers the record to the window's filters and carries it out; true when
  // handled. The window may rewrite the record in place.
  virtual bool Message(const rt::Array& aEvent) = 0;

  // Registry handle, 1-255.
  virtual int nHandle() const = 0;
  virtual WindowStatus nStatus() const = 0;
  virtual bool lModal() const = 0;
  virtual bool lFocused() const = 0;
  // Takes or gives up the focus; returns lFocus.
  virtual bool SetFocus(bool lFocus) = 0;
  // Closes the window for good, without asking its close block.
  virtual void Kill() = 0;

  // The current screen area, frame included.
  virtual int wTop() const = 0;
  virtual int wLeft() const = 0;
  virtual int wBottom() const = 0;
  virtual int wRight() const = 0;
};

using WindowPtr = std::shared_ptr<ServerWindow>;

// The window as a run-time value (NIL for a window that is no rt::Object).
rt::Value windowValue(const WindowPtr& w);
// The window a value holds, or null.
WindowPtr windowOf(const rt::Value& v);

}  // namespace orb
