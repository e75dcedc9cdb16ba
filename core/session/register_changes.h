// The saves of this session's registers, told to the windows that keep lists of them: a record
// form that saves or deletes a record notes its table, and a window that lists that table (an
// order's movement types or fiscal series, say) asks on its activation whether the table
// changed since it last filled the list, so a type registered while the window stays open is
// offered at once and nothing typed in the window is lost.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// A record of `table` was saved or deleted in this session.
void note_register_change(std::string_view table);

// The changes of some tables seen by one window. Made when the window fills its lists.
class RegisterWatch {
 public:
  RegisterWatch(std::initializer_list<std::string_view> tables);
  // Whether any of the tables changed since the watch was made or last answered true.
  bool changed();

 private:
  std::uint64_t current() const;
  std::vector<std::string> tables_;
  std::uint64_t seen_ = 0;
};

// A window's lists of registers: the tables they show and what fills them again. The window
// calls `activated` from its Form_Activate: when one of the tables changed since the lists were
// filled, they are filled again there, and what the window holds otherwise (typed lines, the
// document) stays as it is.
class RegisterLists {
 public:
  RegisterLists(std::initializer_list<std::string_view> tables, std::function<void()> refill)
      : watch_(tables), refill_(std::move(refill)) {}
  void activated() {
    if (watch_.changed() && refill_) refill_();
  }

 private:
  RegisterWatch watch_;
  std::function<void()> refill_;
};

}  // namespace core
