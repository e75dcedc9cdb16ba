// The choice lists and descriptions the movement type register reads: the withholding taxes,
// the fiscal histories, the tax situation codes, the IBS/CBS situations and their current
// classifications, the CFOPs of the fiscal classifications and the branch names. Nothing is
// written; every value enters its statement as a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace registers::moviment_type_lists {

// A code (or key) and its text, as stored unless told otherwise.
struct CodeText {
  std::string code;
  std::string text;
};

// The taxes withheld at source (taxd_fonte_perc > 0) by key: the key as stored, the name
// trimmed.
std::vector<CodeText> withholding_taxes();

struct History {
  std::string id;
  std::string code;  // as stored
  std::string name;  // trimmed
  std::string desc;  // trimmed
};
// The fiscal histories with a code, in code order.
std::vector<History> fiscal_histories();

// The tax situation codes of each list, in code order.
std::vector<CodeText> pis_situations();
std::vector<CodeText> cofins_situations();
std::vector<CodeText> icms_situations();
std::vector<CodeText> simples_nacional_situations();
std::vector<CodeText> ipi_situations();  // all but "50"
std::vector<CodeText> ipi_framing_codes();
std::vector<CodeText> ibs_cbs_situations();
// The classifications of the IBS/CBS situation still in force, in classification order.
std::vector<CodeText> current_class_tribs(const std::string& situation);

// The description of the fiscal classification of the key, as stored.
std::optional<std::string> cfop_desc(const std::string& key);
// The code and description of the fiscal classification of the key, as stored.
std::optional<CodeText> cfop(const std::string& key);

// The trimmed description of the first branch of the site code.
std::optional<std::string> branch_desc(const std::string& site_code);

}  // namespace registers::moviment_type_lists
