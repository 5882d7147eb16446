// The control manager: every window owns one (oCtrlMgr). It keeps the
// window's controls in creation order, which is the focus order, moves the
// focus with keys and the mouse while honouring each control's pre- and
// post-validation, fires the default control, and hands the keys and mouse
// events that the window passes on to the focused control.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "orbel/objects/objects.hpp"
#include "orbel/platform/rt/value.hpp"
#include "orbel/views/view.hpp"

namespace orb {

class TControl;
class ParentWindow;

class TCtrlMgr : public objects::Object {
 public:
  static const objects::Class& classInfo();
  const objects::Class& objectClass() const override { return classInfo(); }

  TCtrlMgr() = default;  // the prototype; a manager is made by New

  static std::shared_ptr<TCtrlMgr> New(const ParentPtr& wndParent);
  void Init(const ParentPtr& wndParent);

  // Appends the control; a default control replaces an earlier one.
  void AddCtrl(const std::shared_ptr<TControl>& oCtrl, bool lDefault = false);
  // When the window closes: stops the background work of browsing
  // controls, takes the focus from the focused control, and makes the next
  // opening start the focus afresh.
  void Close();
  // A mouse event in client image coordinates; true when consumed.
  bool Click(const rt::Array& aEvent);
  // Moves the focus to position nPos (wrapped around), or with a step on
  // to the first control from there that passes its pre-validation. The
  // focused control must pass its post-validation first, unless the target
  // may take the focus by force. True when the focus moved.
  bool ChangeFocus(int nPos, std::optional<int> nStep = {});
  // One control (1-based position) or all of them, in order.
  void Display(std::optional<int> nCtrl = {});
  // The first control whose Get's name matches, trimmed and case-blind.
  std::shared_ptr<TControl> GetCtrl(std::string_view cName) const;
  // The focused control; null when none has the focus.
  std::shared_ptr<TControl> GetActive() const;
  // When the window opens: the first focus, and the mouse pointer on the
  // default control when lAutoMouse. Only once until Close.
  void Initiate();
  bool IsOver(const rt::Array& aEvent) const;
  bool IsHotKey(const rt::Array& aEvent) const;
  // A key event; true when consumed. A pasted character goes to the
  // focused control only, and only when it takes text.
  bool KeyPressed(const rt::Array& aEvent);
  // With a logical stores it and, when true, shows the focused control's
  // help line (clears the window's without controls). Returns lFocused.
  bool SetFocus(std::optional<bool> lFocus = {});
  // Every control back to its original value, and redrawn.
  void UnDo();
  // Post-validates every control; focuses the first that fails.
  bool Validate();

  ParentPtr window() const { return wndParent.lock(); }
  // The control at a 1-based position, null outside 1..size.
  std::shared_ptr<TControl> at(int nPos) const;
  int count() const { return static_cast<int>(aCtrl.size()); }

  std::vector<std::shared_ptr<TControl>> aCtrl;
  bool lFocused = false;  // false while the window's menu has the keyboard
  bool lInited = false;
  int nFocused = 0;  // 0: none
  int nDefault = 0;  // 0: none
  bool lAutoScroll = false;
  bool lAutoMouse = false;
  std::weak_ptr<ParentWindow> wndParent;

 private:
  bool keyCommand(int key);
  bool hotKey(const rt::Array& aEvent);
  void focusAt(int nPos);
  int wrap(int nPos) const;
  void placeMouseOnDefault() const;
};

using TCtrlMgrPtr = std::shared_ptr<TCtrlMgr>;

// Scrolls the window's image by the least amount that shows the control's
// rectangle; only while the window is maximised or normal.
void MAKEVISIBL(const TControl& oCtrl, ParentWindow& oWnd);

}  // namespace orb
