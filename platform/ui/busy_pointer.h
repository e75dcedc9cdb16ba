// BusyPointer: the hourglass for the length of a piece of work. The pointer shown before comes
// back when the scope ends, also when the work throws; scopes nest. With no desktop (a batch
// job) it does nothing.
//
//   void frmX::cmdProcessar_Click() {
//     ui::BusyPointer busy;
//     run_the_work();  // an error leaves the pointer as it was
//   }
#pragma once

namespace ui {

class Host;

class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  Host* host_;
  int saved_ = 0;
};

}  // namespace ui
