#include "platform/forms/keyboard.h"

#include <algorithm>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/option_button.h"

namespace forms::keyboard {

namespace {

bool IsOption(const Control* control) { return control != nullptr && control->Kind() == ControlKind::kOptionButton; }

bool SameGroup(const Control* a, const Control* b) {
  return IsOption(a) && IsOption(b) && a->Container() == b->Container();
}

// The options of one group that can have the focus, in the tab order.
std::vector<OptionButton*> GroupOf(const Control& member) {
  std::vector<OptionButton*> group;
  for (Control* c : member.Parent().TabOrder())
    if (SameGroup(c, &member) && c->CanHaveFocus()) group.push_back(static_cast<OptionButton*>(c));
  return group;
}

// Where Tab enters a group: its selected option, or the first.
Control* EntryOf(const Control& member) {
  const std::vector<OptionButton*> group = GroupOf(member);
  for (OptionButton* option : group)
    if (option->Value()) return option;
  return group.empty() ? nullptr : group.front();
}

CommandButton* ButtonWith(const Form& form, bool (CommandButton::*flag)() const) {
  for (Control* c : form.Controls()) {
    if (c->Kind() != ControlKind::kCommandButton) continue;
    auto* button = static_cast<CommandButton*>(c);
    if ((button->*flag)() && button->CanHaveFocus()) return button;
  }
  return nullptr;
}

}  // namespace

Control* NextTabStop(const Form& form, Control* from, bool forward) {
  const std::vector<Control*>& order = form.TabOrder();
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  if (n == 0) return nullptr;
  std::ptrdiff_t at = std::find(order.begin(), order.end(), from) - order.begin();
  if (at == n) at = forward ? -1 : n;  // from the form itself: the first (or last) stop
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    Control* c = order[static_cast<size_t>((((at + (forward ? step : -step)) % n) + n) % n)];
    if (c == from) break;
    if (!c->CanHaveFocus() || !c->TabStop()) continue;
    if (!IsOption(c)) return c;
    if (SameGroup(c, from)) continue;  // Tab leaves the group
    return EntryOf(*c);
  }
  return from != nullptr && from->CanHaveFocus() ? from : nullptr;
}

OptionButton* NextInGroup(OptionButton& from, bool forward) {
  const std::vector<OptionButton*> group = GroupOf(from);
  const auto n = static_cast<std::ptrdiff_t>(group.size());
  const std::ptrdiff_t at = std::find(group.begin(), group.end(), &from) - group.begin();
  if (n < 2 || at == n) return nullptr;
  return group[static_cast<size_t>((at + (forward ? 1 : n - 1)) % n)];
}

CommandButton* DefaultButton(const Form& form) { return ButtonWith(form, &CommandButton::Default); }
CommandButton* CancelButton(const Form& form) { return ButtonWith(form, &CommandButton::Cancel); }

}  // namespace forms::keyboard
