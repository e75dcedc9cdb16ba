// Every form class of the program that opens as it is (listed from the areas' headers by
// program_forms.cmake), made fresh on demand, for the tests that go over all of them.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/ui/form.h"

struct ProgramForm {
  std::string name;
  std::function<std::unique_ptr<ui::Form>()> make;
};

inline void PrintTo(const ProgramForm& form, std::ostream* out) { *out << form.name; }

std::vector<ProgramForm> program_forms();

// What the callers of `form` do before they show it (the purchase analysis is always opened on
// a supplier); nothing for most forms.
void prepare_program_form(ui::Form& form, db::Connection& conn);

// A new session on the database of `params`, signed in as its first administrator (created
// now) at workstation ESTACAO-01, as the forms of the program are opened; false when the
// administrator could not be created.
bool sign_in_first_administrator(const db::ConnectionParams& params);
