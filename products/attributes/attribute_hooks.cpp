/*
 * Keeps the attribute test callback in session state and hands out a changeable reference.
 */
#include "products/attributes/attribute_hooks.h"

#include "core/session/session_context.h"

namespace products::attributes {

namespace {

struct Hooks {
  AttributeTest test;
};

}  // namespace

AttributeTest& attribute_test() { return Session().State<Hooks>().test; }

}  // namespace products::attributes
