// uscNota_Fiscal_Impostos: the tax totals panel of a fiscal document, built into its host form
// (the outgoing document viewer) on a frame or tab page the host gives. Six captioned groups
// show 25 totals in read-only panels and let the user type seven amounts (freight, insurance,
// expenses, discount and the three DIFAL shares). It reads no database and does no arithmetic:
// the host puts every value in and reads the editable ones back.
//
// A display total reads back exactly what was set (its panel shows it in the regional currency
// format); an editable amount reads back what its field holds, 0 when empty. Locked makes the
// four amounts of the freight group read-only; the DIFAL amounts stay editable.
#pragma once

#include <array>
#include <memory>

#include "platform/ui/control.h"
#include "platform/vb/currency.h"

namespace ui {
class Form;
class Frame;
class NumericEdit;
class Panel;
}  // namespace ui

namespace fiscal {

// clang-format off
// The display totals, in slot order.
#define VOQ_TAX_TOTALS_DISPLAY(X) \
  X(IBS_Municipio_Valor) \
  X(IBS_UF_Valor) \
  X(CBS_Valor) \
  X(CBS_IBS_vBC) \
  X(FCPST_Valor) \
  X(FCPST_BC) \
  X(FCP_Valor) \
  X(FCP_BC) \
  X(DIFAL_Total) \
  X(IPI_Devolvido) \
  X(BaseCOFINS) \
  X(BaseCOFINS_ST) \
  X(BaseICMS) \
  X(BasePIS) \
  X(BasePIS_ST) \
  X(BaseSubst_Trib) \
  X(ValorCOFINS) \
  X(ValorCOFINS_ST) \
  X(ValorIcms) \
  X(ValorIcms_Desonerado) \
  X(ValorIPI) \
  X(ValorISS) \
  X(ValorPIS) \
  X(ValorPIS_ST) \
  X(ValorSubst_Trib)
// The amounts the user may type.
#define VOQ_TAX_TOTALS_EDIT(X) \
  X(DIFAL_UF_Destino) \
  X(DIFAL_UF_Origem) \
  X(FCP_UF_Destino) \
  X(Desconto) \
  X(DespesasAcessorias) \
  X(ValorSeguro) \
  X(ValorFrete)
// clang-format on

class uscNota_Fiscal_Impostos {
 public:
#define VOQ_ENUM(name) k##name,
  enum Display { VOQ_TAX_TOTALS_DISPLAY(VOQ_ENUM) kDisplayCount };
  enum Edit { VOQ_TAX_TOTALS_EDIT(VOQ_ENUM) kEditCount };
#undef VOQ_ENUM

  // Builds the groups on `surface` of `host`: a frame, a panel, or page `page` of a tab control.
  uscNota_Fiscal_Impostos(ui::Form& host, ui::Control& surface, int page = -1);
  // The same with the groups side by side, `columns` to a row, for a host short of height.
  uscNota_Fiscal_Impostos(ui::Form& host, ui::Control& surface, int page, int columns);
  ~uscNota_Fiscal_Impostos();

  vb::Currency display(Display which) const { return values_[which]; }
  void set_display(Display which, vb::Currency value);
  vb::Currency edit(Edit which) const;
  void set_edit(Edit which, vb::Currency value);
  void SetLocked(bool locked);

#define VOQ_DISPLAY(name)                                \
  vb::Currency name() const { return display(k##name); } \
  void Set##name(vb::Currency value) { set_display(k##name, value); }
#define VOQ_EDIT(name)                                \
  vb::Currency name() const { return edit(k##name); } \
  void Set##name(vb::Currency value) { set_edit(k##name, value); }
  VOQ_TAX_TOTALS_DISPLAY(VOQ_DISPLAY)
  VOQ_TAX_TOTALS_EDIT(VOQ_EDIT)
#undef VOQ_DISPLAY
#undef VOQ_EDIT

  // The controls: panel "pan" + name, numeric edit "txt" + name, group boxes GroupBox1..6.
  ui::Panel& panel(Display which) { return *panels_[which]; }
  ui::NumericEdit& field(Edit which) { return *edits_[which]; }

 private:
  std::array<vb::Currency, kDisplayCount> values_{};
  std::array<ui::Panel*, kDisplayCount> panels_{};
  std::array<ui::NumericEdit*, kEditCount> edits_{};
};

}  // namespace fiscal
