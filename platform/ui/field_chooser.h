// FieldChooser: the list of a report grid's hidden columns, from which the user shows columns
// again or into which he hides them. It is bound to a grid with ReportControl::SetFieldChooser.
#pragma once

#include <vector>

#include "platform/ui/control.h"

namespace ui {

class ReportColumn;
class ReportControl;

class FieldChooser : public Control {
 public:
  FieldChooser(Form* form, std::string name);
  ~FieldChooser() override;

  ReportControl* report() const { return report_; }
  // The bound grid's hidden columns, in the grid's column order.
  std::vector<ReportColumn*> available() const;

  // The user drags a column from the chooser into the grid (at `position`, -1: at the end) or
  // back; the grid is populated again.
  void user_show_column(ReportColumn& column, int position = -1);
  void user_hide_column(ReportColumn& column);

 private:
  friend class ReportControl;
  ReportControl* report_ = nullptr;
};

}  // namespace ui
