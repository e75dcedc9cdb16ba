/*
 * Keeps the regional conventions in the application context; a RegionalScope copies them before
 * replacing them, then puts the copy back.
 */
#include "platform/vb/regional.h"

#include "platform/vb/application_context.h"

namespace vb {

const Regional& regional() { return Application().regional; }

void set_regional(const Regional& r) { Application().regional = r; }

RegionalScope::RegionalScope(const Regional& r) : saved_(regional()) { set_regional(r); }

RegionalScope::~RegionalScope() { set_regional(saved_); }

}  // namespace vb
