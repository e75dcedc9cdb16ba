#include "registers/supplier/supplier_report_store.h"

namespace registers::supplier_report {

namespace {

// "(" + one comparison per key joined by " OR " + " ) AND ".
std::string group(const std::vector<std::string>& keys, const char* column) {
  std::string out = "(";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out += " OR ";
    out += std::string(column) + " = " + literal(keys[i]);
  }
  return out + " ) AND ";
}

}  // namespace

std::string literal(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string selection_formula(const ReportFilters& filters) {
  std::string f;
  if (!filters.supplier_keys.empty()) f += group(filters.supplier_keys, "{Distributor.dist_pkey}");
  if (filters.city) f += "{Distributor.dist_city} = " + literal(*filters.city) + " AND ";
  if (filters.state) f += "{Distributor.dist_stat} = " + literal(*filters.state) + " AND ";
  if (filters.status == 1)
    f += "{Distributor.dist_status} = '2' AND ";
  else if (filters.status == 2)
    f += "{Distributor.dist_status} = '10' AND ";
  if (filters.criticality == 1)
    f += "(IsNull({Distributor.dist_criticidade}) OR {Distributor.dist_criticidade} = 0) AND ";
  else if (filters.criticality > 1)
    f += "{Distributor.dist_criticidade} = " + std::to_string(filters.criticality - 1) + " AND ";
  if (filters.type == 1)
    f += "IsNull({Distributor.dist_dity_fkey}) AND ";
  else if (filters.type > 1)
    f += "{Distributor.dist_dity_fkey} = " + literal(filters.type_key) + " AND ";
  if (!filters.line_of_business_keys.empty())
    f += group(filters.line_of_business_keys, "{Distributor.dist_ramo_fkey}");
  if (!f.empty()) f.resize(f.size() - 4);
  return f;
}

}  // namespace registers::supplier_report
