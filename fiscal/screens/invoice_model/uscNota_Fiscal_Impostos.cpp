/*
 * Creates one control for each name in the header's two lists, then places the controls in
 * captioned frames by walking a table of groups, rows and cells. The enum value of a name is the
 * index of its panel, its edit and its stored value, so the list order ties names, controls and
 * values together. Display amounts are kept in values_ and mirrored in the panel captions, while
 * editable amounts live in their fields alone.
 */
#include "fiscal/screens/invoice_model/uscNota_Fiscal_Impostos.h"

#include <optional>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace fiscal {

namespace {

// Turns each list entry into a quoted string with its comma. The header builds the enums from the
// same lists, so kDisplayNames[kValorIPI] is "ValorIPI", and an entry added to a list moves both
// together.
#define VOQ_NAME(name) #name,
constexpr const char* kDisplayNames[] = {VOQ_TAX_TOTALS_DISPLAY(VOQ_NAME)};
constexpr const char* kEditNames[] = {VOQ_TAX_TOTALS_EDIT(VOQ_NAME)};
#undef VOQ_NAME

using U = uscNota_Fiscal_Impostos;

// One amount of a row: its caption and either a display total or an editable amount.
struct Cell {
  const char* caption;
  // -1 means that the cell is not of this kind. Zero cannot mean that, as it is the slot of the
  // first name in each list. The helpers shown and typed set exactly one of the two.
  int display = -1;
  int edit = -1;
};
Cell shown(const char* caption, U::Display d) { return {caption, d, -1}; }
Cell typed(const char* caption, U::Edit e) { return {caption, -1, e}; }

}  // namespace

// One column stacks the frames at full width, see the constructor below.
uscNota_Fiscal_Impostos::uscNota_Fiscal_Impostos(ui::Form& host, ui::Control& surface, int page)
    : uscNota_Fiscal_Impostos(host, surface, page, 1) {}

uscNota_Fiscal_Impostos::uscNota_Fiscal_Impostos(ui::Form& host, ui::Control& surface, int page,
                                                 int columns) {
  // The control names come from the list, as in "panValorIPI" or "txtDesconto", so renaming a list
  // entry renames its control too. The host form creates the controls; this class keeps their
  // addresses and deletes none, so it must not be used once they are gone.
  for (int i = 0; i < kDisplayCount; ++i) {
    panels_[i] = &host.add_control<ui::Panel>(std::string("pan") + kDisplayNames[i]);
    panels_[i]->SetAlignment(ui::vbRightJustify);
  }
  for (int i = 0; i < kEditCount; ++i) {
    edits_[i] = &host.add_control<ui::NumericEdit>(std::string("txt") + kEditNames[i], 4);
    // Shows at least two and at most four decimals: 1.5 appears with two, 0.1234 with four.
    edits_[i]->SetFormat("#,##0.00##");
  }
  struct Group {
    const char* name;
    const char* caption;
    std::vector<std::vector<Cell>> rows;
  };
  // The order here is the order on screen, whatever the numbers in the frame names. A name added
  // to the header's lists gets a control but no place until a row here mentions it.
  const std::vector<Group> groups = {
      {"GroupBox2",
       "ICMS e ICMS-ST",
       {{shown("Total BC ICMS:", kBaseICMS), shown("Total ICMS:", kValorIcms)},
        {shown("Total BC ICMS-ST:", kBaseSubst_Trib), shown("Total ICMS-ST:", kValorSubst_Trib)},
        {shown("ICMS Desonerado:", kValorIcms_Desonerado)}}},
      {"GroupBox1",
       "ICMS Interestadual (DIFAL Não Contribuinte)",
       {{shown("Total ICMS DIFAL:", kDIFAL_Total), typed("FCP UF Destino:", kFCP_UF_Destino)},
        {typed("DIFAL UF Origem:", kDIFAL_UF_Origem),
         typed("DIFAL UF Destino:", kDIFAL_UF_Destino)}}},
      {"GroupBox3",
       "FCP e FCP-ST",
       {{shown("Total BC FCP:", kFCP_BC), shown("Total FCP:", kFCP_Valor)},
        {shown("Total BC FCP-ST:", kFCPST_BC), shown("Total FCP-ST:", kFCPST_Valor)}}},
      {"GroupBox4",
       "IPI, PIS, COFINS e ISSQN",
       {{shown("Total BC PIS:", kBasePIS), shown("Total PIS:", kValorPIS)},
        {shown("Total BC COFINS:", kBaseCOFINS), shown("Total COFINS:", kValorCOFINS)},
        {shown("Total BC PIS ST:", kBasePIS_ST), shown("Total PIS ST:", kValorPIS_ST)},
        {shown("Total BC COFINS ST:", kBaseCOFINS_ST), shown("Total COFINS ST:", kValorCOFINS_ST)},
        {shown("Total ISSQN:", kValorISS), shown("Total IPI:", kValorIPI)},
        {shown("IPI Devolvido:", kIPI_Devolvido)}}},
      {"GroupBox5",
       "Frete, Desconto, Seguro e Despesas Acessórias",
       {{typed("Total do Frete:", kValorFrete), typed("Total do Seguro:", kValorSeguro)},
        {typed("Total Desp. Acc:", kDespesasAcessorias), typed("Total do Desconto:", kDesconto)}}},
      {"GroupBox6",
       "IBS e CBS",
       {{shown("Base de cálculo do IBS e CBS:", kCBS_IBS_vBC), shown("Valor da CBS:", kCBS_Valor)},
        {shown("Valor do IBS de competência da UF:", kIBS_UF_Valor)},
        {shown("Valor do IBS de competência do Município:", kIBS_Municipio_Valor)}}},
  };
  ui::Placement outer(surface, page);
  std::optional<ui::PlacementRow> line;
  int in_line = 0;
  for (const Group& g : groups) {
    ui::Frame& frame = host.add_control<ui::Frame>(g.name, g.caption);
    if (columns <= 1) {
      outer.wide(frame);
    } else {
      // With three columns, frames 0 and 3 open a new row and the others join the current one. The
      // first frame finds the counter at zero, so line holds a row before it is used.
      if (in_line++ % columns == 0) line.emplace(outer.row());
      line->field(frame);
    }
    ui::Placement inside(frame);
    for (const auto& cells : g.rows) {
      ui::PlacementRow row = inside.row();
      for (const Cell& c : cells) {
        // Both branches are cast to the common base because a conditional expression needs one
        // type for its two results.
        ui::Control& control = c.display >= 0 ? static_cast<ui::Control&>(*panels_[c.display])
                                              : static_cast<ui::Control&>(*edits_[c.edit]);
        row.field(c.caption, control);
      }
    }
  }
}

uscNota_Fiscal_Impostos::~uscNota_Fiscal_Impostos() = default;

void uscNota_Fiscal_Impostos::set_display(Display which, vb::Currency value) {
  // The amount is stored beside the caption because the caption is formatted text, which may
  // round; display() returns this stored amount.
  values_[which] = value;
  panels_[which]->SetCaption(vb::Format(vb::Variant(value), "Currency"));
}

// Nothing is cached: each call reads the field, so what the user has just typed is seen at once.
vb::Currency uscNota_Fiscal_Impostos::edit(Edit which) const {
  return vb::Currency::from_double(edits_[which]->Value());
}

void uscNota_Fiscal_Impostos::set_edit(Edit which, vb::Currency value) {
  edits_[which]->SetValue(value.to_double());
}

void uscNota_Fiscal_Impostos::SetLocked(bool locked) {
  // The locked fields are named one by one, so a new editable amount stays open unless it is added
  // here.
  for (Edit e : {kDesconto, kDespesasAcessorias, kValorFrete, kValorSeguro}) {
    edits_[e]->SetReadOnly(locked);
  }
}

}  // namespace fiscal
