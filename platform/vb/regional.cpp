#include "platform/vb/regional.h"

namespace vb {

namespace {
Regional& current() {
  static Regional r;
  return r;
}
}  // namespace

const Regional& regional() { return current(); }

void set_regional(const Regional& r) { current() = r; }

RegionalScope::RegionalScope(const Regional& r) : saved_(regional()) { set_regional(r); }

RegionalScope::~RegionalScope() { set_regional(saved_); }

}  // namespace vb
