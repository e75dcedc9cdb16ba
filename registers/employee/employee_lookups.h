// What the employee card reads besides the employee: the code tables of its lists, the project
// names already used, the bank and department of a typed code and the cost centre chosen.
// Every value is bound.
#pragma once

#include <string>
#include <vector>

namespace registers::employee_lookups {

struct KeyedText {
  std::string key;
  std::string text;
};

// The rows of a code table as key and description, in the order the card lists them:
// nationalities, education levels and marital states by key, positions by description.
std::vector<KeyedText> nationalities();
std::vector<KeyedText> instruction_levels();
std::vector<KeyedText> marital_states();
std::vector<KeyedText> positions();
// The project names stored on employees, trimmed, distinct, in order.
std::vector<std::string> projects();

// The description of a bank or department key; empty when none has it.
std::string bank_desc(const std::string& bank_key);
std::string bank_code(const std::string& bank_key);
std::string department_desc(const std::string& dept_key);

// The cost centre's caption: classification (or, without one, its code), " - " and its
// description, trimmed; " - " when the key has no row.
std::string cost_centre_caption(const std::string& acco_key, bool by_classification);
// How many cost centres have a classification.
long classified_cost_centres();

// The code and name of the company's employee whose code is the last seven characters of the
// key; false when none.
bool employee_code_and_name(const std::string& key, std::string& code, std::string& name);

}  // namespace registers::employee_lookups
