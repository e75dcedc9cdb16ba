// Editing the item grid in place: what a click on a cell opens (a notes dialog, the packaging
// notes, the project search, a refusal or the editor), the checks of a typed value by column,
// the line priced again from it, and the document totals once the value is in.
#include <cmath>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/frmSearch_Projeto.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "sales/order_entry/store/order_entry_lookups_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "security/rights/Cls_Security.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

constexpr const char* kInvalid = "O valor preenchido é inválido para este campo.";

std::string digits_of(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// A long text of the line edited in the notes dialog; true when the user confirmed it.
bool edit_long_text(ui::ReportRecord& r, int col, const char* caption) {
  Forms().unload<frmMemo>();
  frmMemo& memo = Forms().get<frmMemo>();
  memo.SetCaption(caption);
  memo.txtMemo.SetText(vb::Trim(text(r, col)));
  memo.ShowModal();
  const bool confirmed = memo.Sucess();
  if (confirmed) set_cell(r, col, vb::Trim(memo.txtMemo.Text()));
  Forms().unload<frmMemo>();
  return confirmed;
}

}  // namespace

void frmPedVenda::line_edited(ui::ReportRecord& r) {
  const std::string key = vb::Trim(text(r, item_col::ItemKey));
  if (!key.empty()) edited_lines_.insert(key);
}

void frmPedVenda::task_warning(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", kTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

void frmPedVenda::rptItens_RequestEdit(ui::ReportRow& row, ui::ReportColumn& column, bool& cancel) {
  ui::ReportRecord* r = row.Record();
  if (r == nullptr) return;
  const int col = column.ItemIndex();
  if (installation_grid_request_edit(*r, col, cancel)) return;
  switch (col) {
    case item_col::Memo:
    case item_col::DescTecnica:
      cancel = true;
      if (edit_long_text(
              *r, col,
              col == item_col::Memo ? "Observações do Item" : "Descrição Técnica do Produto"))
        line_edited(*r);
      return;
    case item_col::MemoEmbalagem: {
      cancel = true;
      Forms().unload<frmGeneric_Combo>();
      frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
      dialog.SetCaption("Observações de Embalagem");
      dialog.panMessage.SetCaption("Selecione uma opção já existente ou digite uma nova");
      dialog.cboGeneric.SetStyle(ui::vbComboDropdown);
      dialog.Permitir_Vazio(true);
      for (const std::string& note : oe::packaging_notes(lTipoDocumento))
        dialog.cboGeneric.AddItem(note);
      dialog.cboGeneric.SetText(text(*r, col));
      dialog.ShowModal();
      if (dialog.Sucess()) {
        set_cell(*r, col, vb::Trim(dialog.cboGeneric.Text()));
        line_edited(*r);
      }
      Forms().unload<frmGeneric_Combo>();
      return;
    }
    case item_col::Projeto: {
      cancel = true;
      Forms().unload<frmSearch_Projeto>();
      frmSearch_Projeto& search = Forms().get<frmSearch_Projeto>();
      search.ShowModal();
      set_cell(*r, col, search.Success ? search.Proj_Pkey : std::string());
      Forms().unload<frmSearch_Projeto>();
      return;
    }
    case item_col::Qtde:
      if (!vb::Trim(text(*r, item_col::KitChave)).empty()) {
        ui::MsgBox("Não é possível alterar a quantidade de itens oriundos de explosão de Kit.",
                   ui::vbOKOnly | ui::vbExclamation, kTitle);
        cancel = true;
      }
      return;
    default:
      if (col >= item_col::Joke01) cancel = true;
      return;
  }
}

// Stage A: the typed value checked for its column and, when accepted, stored in the line (the
// line is priced from the cells afterwards). A discount the user may not give without a
// release is refused like an invalid value, whether typed or the result of a typed price.
bool frmPedVenda::check_grid_value(ui::ReportRecord& r, int col, vb::Variant& new_value) {
  if (const std::optional<bool> own = installation_grid_value(r, col, new_value)) return *own;
  const std::string typed = vb::Trim(new_value.text_or_empty());
  const bool numeric = Voq_Proc::IsNumber(db::Value(typed));
  const double n = numeric ? read_number(typed) : 0;
  const auto refuse = [this](const std::string& content) {
    task_warning("Conteúdo Inválido", content);
    return false;
  };
  const auto store = [&](const vb::Variant& v, const char* format) {
    set_cell(r, col, v, format);
    new_value = v;
    return true;
  };
  switch (col) {
    case item_col::Qtde: {
      // A quantity must be above 0: a negative one would turn the line into a credit.
      if (!numeric || n <= 0) return refuse(kInvalid);
      if (number(r, item_col::Convertido) > n)
        return refuse(lTipoDocumento == 1
                          ? "A quantidade total não pode ser inferior à quantidade já "
                            "transformada em pedido de venda."
                          : "A quantidade total não pode ser inferior à quantidade já faturada.");
      products::Cls_Product product;
      if (!product.Get_Aceita_Qtde_Fracionada_ByCode(text(r, item_col::Codigo), n))
        return refuse(
            "A unidade de medida deste produto não aceita quantidades fracionadas, somente "
            "inteiros.");
      return store(n, "###,###,##0.000");
    }
    case item_col::Produto:
      return store(vb::Trim(vb::Left(new_value.text_or_empty(), 120)), "");
    case item_col::PedCliente:
      return store(vb::Trim(vb::Left(new_value.text_or_empty(), 60)), "");
    case item_col::ItemPC:
      return store(digits_of(typed), "");
    case item_col::Entrega:
      if (lTipoDocumento == 2) {
        if (!vb::IsDate(vb::Variant(typed))) return refuse("Data inválida");
        return store(vb::CDate(vb::Variant(typed)), "dd/MM/yyyy");
      }
      if (!numeric || n > 32000) return refuse("Número de dias inválido!");
      return store(std::to_string(static_cast<long>(std::floor(n))), "");
    case item_col::PrecoLista: {
      Cls_Security security;
      if (!security.HasFunctionAcess("ALTERAR A LISTA DE PREÇO NA COTAÇÃO/PEDIDO DE VENDA", Name(),
                                     "", "")) {
        task_warning("Acesso Negado",
                     "Você não possui direitos para alterar o valor da lista de preço "
                     "diretamente no pedido.");
        return false;
      }
      if (!numeric) return refuse("Lista de Preço inválida.");
      const double unit = number(r, item_col::Unitario);
      if (!discount_released(n > 0 && unit != 0 ? 100 - unit * 100 / n : 0, n)) return false;
      return store(n, "Standard");
    }
    case item_col::Unitario: {
      if (!numeric) return refuse("Preço Unitário inválido.");
      if (Marn_Generic::GetSetting("ERP_LOCK_SEBI_SELI_PRIC_ZERO") == "1" && n <= 0)
        return refuse("Preço Unitário inválido.");
      const double list = number(r, item_col::PrecoLista);
      if (!discount_released(list > 0 && n != 0 ? 100 - n * 100 / list : 0, list)) return false;
      return store(n, "#,###,##0.000");
    }
    case item_col::Desconto:
      // Outside 0 to 100 % a discount gives a price above the list or below zero.
      if (!numeric || n < 0 || n > 100) return refuse(kInvalid);
      if (!discount_released(n, number(r, item_col::PrecoLista))) return false;
      return store(n, "Standard");
    case item_col::PrecoMoeda:
      if (!numeric) {
        const ui::ReportColumn* c = rptItens.Columns().Find(col);
        return refuse((c == nullptr ? std::string("Preço") : vb::Trim(c->Caption())) +
                      " inválido.");
      }
      return store(n, "###,###,##0.00####");
    default:
      return true;
  }
}

// Stage B: a stored line marked edited (the delivery and the prices the save always rewrites),
// or given up where the save must store it anew, then the line priced again from its cells by
// the column edited. An order's save never rewrites a stored line's quantity (its reservation
// and billing hang on it): a new quantity makes the line new, as a change through the entry
// fields does; a budget's save rewrites it in place.
void frmPedVenda::recalculate_grid_line(ui::ReportRecord& r, int col,
                                        const vb::Variant& new_value) {
  if (col == item_col::Qtde && lTipoDocumento == 2)
    set_cell(r, item_col::ItemKey, std::string());
  else if (col != item_col::Entrega && col != item_col::Unitario && col != item_col::PrecoLista &&
           col != item_col::Desconto)
    line_edited(r);
  const double rate = read_number(txtCotacao_Moeda.Text());
  if (col == item_col::PrecoMoeda || col == item_col::Cotacao) {
    const double foreign = col == item_col::PrecoMoeda ? read_number(new_value.text_or_empty())
                                                       : number(r, item_col::PrecoMoeda);
    set_cell(r, item_col::PrecoLista, foreign * rate, "Standard");
  }
  const double list = number(r, item_col::PrecoLista);
  const int mode = col == item_col::Desconto ? 2 : 1;
  // Without a list price a discount gives no price, and a price no discount.
  const double unit = mode == 2 && list <= 0 ? 0 : number(r, item_col::Unitario);
  const double discount = mode == 1 ? 0 : number(r, item_col::Desconto);
  const ItemTaxes t =
      Calculate_Item_Taxes(mode, number(r, item_col::Qtde), unit, discount, list,
                           number(r, item_col::IPI), number(r, item_col::ICMS),
                           number(r, item_col::BaseICMS), vb::Trim(text(r, item_col::ProdKey)));
  if (col == item_col::Desconto) {
    set_cell(r, item_col::Unitario, t.unit_price, "Standard");
  } else if (col == item_col::Unitario || col == item_col::PrecoLista ||
             col == item_col::PrecoMoeda || col == item_col::Cotacao) {
    set_cell(r, item_col::Desconto, t.discount, "Standard");
  }
  set_cell(r, item_col::SubTotal, t.total, "Standard");
  set_cell(r, item_col::TotalComImpostos, t.total_taxes, "Standard");
  set_cell(r, item_col::BaseST, t.st_base, "Standard");
  set_cell(r, item_col::ValorST, t.st_value, "Standard");
  set_cell(r, item_col::IVA, t.mva, "Standard");
}

void frmPedVenda::rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                         vb::Variant& new_value, bool& cancel) {
  ui::ReportRecord* r = row.Record();
  if (r == nullptr) return;
  const int col = column.ItemIndex();
  if (!check_grid_value(*r, col, new_value)) {
    cancel = true;
    return;
  }
  recalculate_grid_line(*r, col, new_value);
}

bool frmPedVenda::edit_grid_cell(ui::ReportRecord& r, int col, const std::string& value) {
  ui::ReportRow* row = rptItens.row_of(r);
  ui::ReportColumn* column = rptItens.Columns().Find(col);
  if (row == nullptr || column == nullptr) return false;
  vb::Variant v(value);
  bool cancel = false;
  rptItens_ValueChanging(*row, *column, v, cancel);
  return !cancel;
}

void frmPedVenda::rptItens_ValueChanged(ui::ReportRow& /*row*/, ui::ReportColumn& /*column*/) {
  CalculaTotais(true);
  refresh_memo_texts();
}

}  // namespace sales
