/*
 * Hands out the one form registry held by the application context.
 */
#include "core/screens/forms/form_instances.h"

#include "platform/vb/application_context.h"

ui::FormRegistry& Forms() { return Application().State<ui::FormRegistry>(); }
