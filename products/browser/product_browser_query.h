// The product browser's data: the filter panel read into plain values, the condition they make
// (every typed text, pattern, key, number and date a bound parameter, so no input changes what
// the statement does), and the one 93-column grid statement over Product, its look-up tables
// and the stock balances of the chosen warehouse or of every sales warehouse.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"
#include "registers/common/browser_filters.h"

namespace products::browser {

using registers::browser_filters::Where;

// A numeric filter of the panel: the operator as the pick-only list shows it ("N/A" off) and
// the value typed.
struct NumericFilter {
  std::string op = "N/A";
  double value = 0;
};

// The order the eighteen numeric filters are read in, with the column each compares.
enum NumericField {
  kIcms,
  kBaseIcms,
  kIpi,
  kIss,
  kMinimumStock,
  kMaximumStock,
  kNetWeight,
  kGrossWeight,
  kTablePrice,
  kReplacementCost,
  kList1,
  kList2,
  kList3,
  kList4,
  kMarkUp1,
  kMarkUp2,
  kMarkUp3,
  kMarkUp4,
  kNumericFields
};

enum class Grade { Any, Parent, Child, ParentOrChild };
enum class Balance { All, Positive, NotPositive, Negative };
enum class BalanceKind { Physical, Available, Reserved };
// -1 every product, 0 those without, 1 those with (histories, scale data, conditions, and the
// purchase-need exclusion read the same way).
using TriState = int;

struct Filters {
  Grade grade = Grade::Any;
  bool not_colour = true, not_colorant = false, not_base = false;
  bool only_colour = false, only_colorant = false, only_base = false;
  std::vector<std::string> products;  // the picked products' keys
  std::vector<std::string> makers;    // the picked manufacturers' keys
  std::vector<std::string> families;  // the picked families' keys
  int family_level = 3;               // the level the family keys belong to
  std::string status = "2";           // "2" active, "4" inactive, "" every one
  int nature = -1;                    // -1 both, 0 products, 1 services
  bool composite = false, own_use = false, disposable = false, imported = false,
       raw_material = false, finished = false;
  std::string description;  // as typed; blanks only mean none
  std::string code;         // trimmed before use
  NumericFilter numbers[kNumericFields];
  std::string origin;  // the tax origin code, "" every one
  std::string cst;     // the ICMS situation code, "" every one
  // The chosen product types: a code, or "" for products without a type.
  std::vector<std::string> types;
  bool any_type_chosen = false;
  std::string unit;                       // "" every unit
  std::optional<vb::DateTime> date_from;  // no start date: no date filter
  std::optional<vb::DateTime> date_to;
  bool by_creation = false;  // creation date instead of last update
  TriState fiscal_history = -1;
  Balance balance = Balance::All;
  BalanceKind balance_kind = BalanceKind::Physical;
  std::string supplier;  // the quoting supplier's key, "" none
  bool preferred_supplier = false;
  TriState purchase_excluded = -1;  // 0 those not excluded, 1 the excluded ones
  TriState scale_data = -1;
  TriState commercial_conditions = -1;
};

// The condition of the filters that apply, AND-joined in the panel's order, without WHERE.
Where make_where(const Filters& filters);

// The number a numeric filter compares: its value with the decimals beyond two cut (not
// rounded), as text with a decimal point and without trailing zeros ("12.34", "10.5", "3").
std::string filter_number(double value);

// What the grid statement needs besides the condition: the warehouse whose balances it shows
// (empty: the sums over every sales warehouse), its description, and the session's database
// name, whose "RUVO" gets the bunch weight formula.
struct GridSource {
  std::string warehouse;
  std::string warehouse_desc;
  std::string database;
};

// The 93 columns in result order, named as the grid shows them.
const std::vector<std::string>& column_captions();
// The statement; its parameters are the condition's, then the warehouse key when one is chosen.
std::string grid_statement(const Where& where, const GridSource& source);
// Runs it on the global connection with a 240-second time-out, restored afterwards.
db::Recordset open_grid(const Where& where, const GridSource& source);

// The filter panel's lists on the global connection.
db::Recordset open_tax_origins();     // Situacao_Tributaria_A by stra_pkey
db::Recordset open_tax_situations();  // Situacao_Tributaria by sitr_code
db::Recordset open_units();           // Unit_Measure by unme_desc
db::Recordset open_product_types();   // Product_Type by tipr_code
// The name the extension dictionary gives an extension field, trimmed; "" when none.
std::string extension_field_name(const std::string& field);
// The product's trimmed code and description; both empty when no product has the key.
struct CodeDescription {
  std::string code;
  std::string description;
};
CodeDescription product_code(const std::string& key);
// The manufacturer's description (its code is its key after the company code); "" for none.
std::string maker_description(const std::string& key);
// The trimmed description of the family of `key` at level 1 to 3; "" for none.
std::string family_description(int level, const std::string& key);

// Column positions the browser addresses.
constexpr int kKeyColumn = 0;
constexpr int kMarkColumn = 1;
constexpr int kCodeColumn = 2;
constexpr int kDescriptionColumn = 3;
constexpr int kReplacementTotalColumn = 46;
constexpr int kGradeColumn = 74;
constexpr int kExtension1Column = 78;
constexpr int kExtension2Column = 79;
constexpr int kBunchWeightColumn = 92;
constexpr int kColumnCount = 93;

}  // namespace products::browser
