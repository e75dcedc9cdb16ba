// The cells of the audit grid: which columns the auditor edits and which tax tab shows them,
// writing an item into a row and reading its credits back, the rounding and the shown texts of
// the twelve credit-tax cells (base, rate and credit of ICMS, IPI, PIS and COFINS), the credit
// recomputed from base and rate, typed values read as the grid takes them, and the footer.
#pragma once

#include <optional>
#include <string>

#include "platform/db/value.h"
#include "platform/ui/report_control.h"
#include "platform/ui/report_record.h"
#include "platform/vb/format.h"
#include "purchasing/inbound/audit/audit_store.h"
#include "purchasing/inbound/audit/audit_validation.h"

namespace purchasing::audit {

// Editable: the mark, the NCM and every column from "Orig" on.
bool is_editable_column(int column);
// The tax tab (0 ICMS with "Orig", 1 IPI, 2 PIS, 3 COFINS) of a column; -1 outside the groups.
int tax_tab_of(int column);
bool is_credit_column(int column);
// The base column of the group a base, rate or credit column belongs to.
int credit_base_of(int column);

// Appends the cells of one item to a record without cells, in column order: its values and
// texts, the credit-tax cells rounded and shown as round_credit_cells and show_credit_cells
// leave them; the mark and the validation empty.
void append_item(ui::ReportRecord& record, const AuditItem& item, vb::FormatCache& texts);
AuditSave::Item read_item(const ui::ReportRecord& record);
// The row as the validation rules read it.
RowInput row_input(const ui::ReportRecord& record);

// Each credit-tax cell's value formatted "0.00" (halves away from zero) and read back as a
// number: an empty cell becomes 0. The shown texts are left alone.
void round_credit_cells(ui::ReportRecord& record);
// The same for the first `cells` cells of one group from its base (base, rate, credit).
void round_group_cells(ui::ReportRecord& record, int base_column, int cells);
// The shown texts of the credit-tax cells: bases and credits as money, rates as "##0.00".
void show_credit_cells(ui::ReportRecord& record, vb::FormatCache* texts = nullptr);
// The group's credit from its base and rate: base × rate / 100, rounded to cents.
void recompute_credit(ui::ReportRecord& record, int base_column);

// A typed base, rate or credit: the regional number cut (not rounded) to two decimals; none
// when the text is not a number.
std::optional<double> typed_amount(const vb::Variant& typed);
// Exactly eight digits once every other character is dropped.
bool is_valid_ncm(const std::string& typed);
// The value cut (not rounded) to two decimals.
double cut_to_cents(const db::Value& value);
std::string format_rate(double rate);

// The footer: the sums of "Total" and of the four bases and credits, as money.
void write_footer(ui::ReportControl& grid);

}  // namespace purchasing::audit
