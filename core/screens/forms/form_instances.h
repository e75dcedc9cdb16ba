// The shared forms, the instances every caller reaches by name: one instance of a form, created
// on first use, fresh after an unload. They are the desktop's, so they live in the application
// context (platform/vb/application_context.h), never destroyed: no form outlives it at exit.
#pragma once

#include "platform/ui/form_registry.h"

ui::FormRegistry& Forms();
