// The save of the mass change: which groups are set, the field checks and release items, the
// confirmation and description, then the run in one transaction.
#include <stdexcept>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/error.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/form/product_form_fiscal_rules.h"
#include "products/mass_change/mass_change_rights.h"
#include "products/screens/mass_change/frmProduct_Mass_Change.h"
#include "products/store/product_mass_change_store.h"
#include "security/rights/Cls_Security.h"

namespace products {

namespace {

using mass_change::ColumnValue;
using Kind = ColumnValue::Kind;

// Collects the ticked fields into one Change, has it checked and confirmed, and applies it to all
// products. cmdSalvar_Click sets the order: rights, reading the values, release items,
// confirmation, description, then the store call. make_change runs ahead of collect_checks, so it
// must cope with ticked fields that are still empty; the refusal comes afterwards. Leaving at any
// step before the store call writes nothing and keeps the form open. This level marks a value that
// is missing or malformed.
constexpr int kRefused = 2;
// Level for a valid change that needs an authorised user's release, such as new prices or a new
// situation.
constexpr int kRelease = 1;

int task(ui::TaskDialog& dialog, const std::string& instruction, const std::string& content,
         int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&dialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, 3);
}

// Any entry counts, even one with an empty key. Such an entry passes the checks and is later
// written as NULL.
bool chosen(const ui::ComboBox& box) { return box.ListIndex() >= 0; }
// No choice and an entry with an empty key both give an empty text, which lets make_change treat
// them alike.
std::string key_of(const ui::ComboBox& box) {
  return box.ListIndex() >= 0 ? box.ItemKey(box.ListIndex()) : std::string();
}
// A number as the field holds it, exactly: the field keeps at most four decimals.
std::string number(const ui::NumericEdit& n) {
  return vb::Currency::from_double(n.Value()).to_string();
}
// The digits typed in a masked box, without its literals.
std::string digits(const ui::MaskedEdit& box) {
  // A complete box such as "1234.56.78" gives "12345678", 8 characters; blanks and dots of a
  // half-filled mask are dropped, so the length shows what is lacking.
  std::string out;
  for (char c : box.Text())
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

// Any switch that make_change reads for the product group has to be in this table too. One left
// out would have no effect when ticked alone: make_change would return early and the user would be
// told that no field was marked. chkGain_Update and the two chkClass boxes are absent because they
// only qualify other switches.
bool frmProduct_Mass_Change::product_group_set() const {
  const ui::CheckBox* switches[] = {&chkSituacao,
                                    &chkFamilia,
                                    &chkFabricante,
                                    &chkNCM,
                                    &chkTipoGiro,
                                    &chkTipoProduto,
                                    &chkUnidade,
                                    &chkLocalizacao,
                                    &chkEstoqueMinimo,
                                    &chkEstoqueMaximo,
                                    &chkLead_Time,
                                    &chkPesoBruto,
                                    &chkPesoLiquido,
                                    &chkComissao_V1,
                                    &chkComissao_V2,
                                    &chkOrigem,
                                    &chkObservacoesLivres,
                                    &chkFornecedorPreferencial,
                                    &chkICMS_Aliquota,
                                    &chkICMS_Origem,
                                    &chkICMS_BC,
                                    &chkICMS_CST,
                                    &chkIPI_Aliquota,
                                    &chkIPI_CST,
                                    &chkPIS_Aliquota,
                                    &chkPIS_CST,
                                    &chkCOFINS_Aliquota,
                                    &chkCOFINS_CST,
                                    &chkCSOSN,
                                    &chkCEST,
                                    &chkIVA_Aliquota,
                                    &chkSped_Tipo,
                                    &chkSped_CC,
                                    &chkFormula_PV,
                                    &chkHistorico_Limpar,
                                    &chkObservacoes_OP,
                                    &chkAlerta_Informativo,
                                    &chkDescricao_Tecnica_Pt,
                                    &chkFerramenta,
                                    &chkLP[0],
                                    &chkLP[1],
                                    &chkLP[2],
                                    &chkLP[3]};
  for (const ui::CheckBox* s : switches)
    if (s->Value() != 0) return true;
  // Listed histories have no switch of their own, so a single row is enough to count as a change.
  return lvwHistorico.ItemCount() > 0;
}

bool frmProduct_Mass_Change::extension_group_set() const {
  for (int i = 0; i < kSlots; ++i)
    if (chkDicionario_Texto[i]->Value() == 1 || chkDicionario_Numero[i]->Value() == 1 ||
        chkDicionario_Data[i]->Value() == 1)
      return true;
  return false;
}

void frmProduct_Mass_Change::collect_checks(Cls_Security& security) const {
  // The price release is raised once, however many of the four lists are ticked. The mark-up
  // release hangs on it, because that option has no effect without a price list.
  bool any_list = false;
  for (const ui::CheckBox& c : chkLP) any_list = any_list || c.Value() == 1;
  if (any_list) {
    security.AddPendencia(
        "A Inicialização de Lista de Preço requer autorização de usuário gerente.", kRelease);
    if (chkGain_Update.Value() == 1)
      security.AddPendencia(
          "A alteração do %MARK UP devido à inicialização de lista de preço requer "
          "autorização de usuário gerente.",
          kRelease);
  }
  // The test is on the description, not the code, so a code that shows no description is refused
  // as well.
  if (chkFamilia.Value() == 1 && perFamily.Description().empty())
    security.AddPendencia("A Família 3 foi marcada para alteração mas não foi informada.",
                          kRefused);
  if (chkFabricante.Value() == 1 && perFabricante.Description().empty())
    security.AddPendencia("O Fabricante foi marcado para alteração mas não foi informado.",
                          kRefused);
  if (chkNCM.Value() == 1 && digits(mskNCM).size() != 8)
    security.AddPendencia("O NCM precisa ter 8 dígitos numéricos.", kRefused);
  if (chkUnidade.Value() == 1 && !chosen(cboUnidade))
    security.AddPendencia("A Unidade de Medida foi marcada para alteração mas não foi informada.",
                          kRefused);
  if (chkSituacao.Value() == 1) {
    if (!chosen(cboSituacao)) {
      security.AddPendencia("A Situação foi marcada para alteração mas não foi informada.",
                            kRefused);
    } else {
      const std::string situation = vb::Trim(vb::Left(cboSituacao.Text(), 50));
      // Each product returned adds its own release item with code and description: 30 products
      // give 30 items. The last argument names the right involved, which the other items do not
      // pass.
      for (const mass_change::Found& p :
           mass_change::product_labels(Session().Connection(), products_))
        security.AddPendencia("A alteração da situação cadastral de produtos e serviços para " +
                                  situation + " requer autorização do administrador. [" + p.code +
                                  " - " + p.description + "]",
                              kRelease, "ALTERAR SITUAÇÃO CADASTRAL (ATIVO/INATIVO)");
    }
  }
  // Pairs of switch and list whose choice is mandatory. The position links a pair to its text in
  // the messages array, for example index 2 for the IPI code, so an entry must be added or removed
  // at the same place in both.
  const std::pair<const ui::CheckBox*, const ui::ComboBox*> lists[] = {
      {&chkICMS_Origem, &cboSituacao_Trib_A},
      {&chkICMS_CST, &cboSituacao_Trib_B},
      {&chkIPI_CST, &cboCST_IPI},
      {&chkPIS_CST, &cboCST_PIS},
      {&chkCOFINS_CST, &cboCST_COFINS},
      {&chkSped_Tipo, &cboSPED_Tipo}};
  const char* const messages[] = {
      "A Origem do ICMS foi marcada para alteração mas não foi informada.",
      "A CST do ICMS foi marcada para alteração mas não foi informada.",
      "A CST do IPI foi marcada para alteração mas não foi informada.",
      "A CST do PIS foi marcada para alteração mas não foi informada.",
      "A CST do COFINS foi marcada para alteração mas não foi informada.",
      "O Tipo do Item (SPED Fiscal) foi marcado para alteração mas não foi informado."};
  for (std::size_t i = 0; i < std::size(lists); ++i)
    if (lists[i].first->Value() == 1 && !chosen(*lists[i].second))
      security.AddPendencia(messages[i], kRefused);
  if (chkFornecedorPreferencial.Value() == 1 && perFornecedor.Description().empty())
    security.AddPendencia(
        "O Fornecedor Preferencial foi marcado para alteração mas nenhum foi informado.", kRefused);
}

// Reads the controls once and returns a self-contained description of the change, so nothing later
// in the save depends on the screen. Parts whose switch is clear are simply not added, which is
// how the store can tell "leave alone" from "set to empty". The log text is not filled here, as
// the description is asked for later.
mass_change::Change frmProduct_Mass_Change::make_change(bool product_group) {
  mass_change::Change c;
  c.product_group = product_group;
  // Filled before the early return, so a save with extension fields only still carries them.
  c.extension = extension_values();
  if (!product_group) return c;
  // A ticked text field with an empty box is written as empty text, not as NULL, so ticking it
  // with nothing typed clears the column.
  auto text = [&](const ui::CheckBox& box, const char* column, std::string value) {
    if (box.Value() == 1) c.columns.push_back({column, Kind::Text, std::move(value)});
  };
  // The number is converted only when the switch is ticked, so an oversized value left in an
  // unticked field cannot make the save fail.
  auto num = [&](const ui::CheckBox& box, const char* column, const ui::NumericEdit& n) {
    if (box.Value() == 1) c.columns.push_back({column, Kind::Number, number(n)});
  };
  // A list whose "no value" entry (or no entry) is chosen writes NULL.
  auto keyed = [&](const ui::CheckBox& box, const char* column, const ui::ComboBox& list,
                   Kind kind = Kind::Text) {
    if (box.Value() != 1) return;
    const std::string key = key_of(list);
    // An empty key turns the kind into Null whatever the caller passed; a key such as "3" for
    // cboTipo_Giro is sent as an Integer.
    c.columns.push_back({column, key.empty() ? Kind::Null : kind, key});
  };
  // Goes before the codes typed in the lookup fields, so company "01" and family "0007" give
  // "010007". Keys from combo boxes are written as the list holds them.
  const std::string company = Session().CompanyCode;
  keyed(chkSituacao, "prod_type", cboSituacao);
  text(chkFamilia, "prod_fal3_fkey", company + perFamily.Code());
  text(chkFabricante, "prod_fact_fkey", company + perFabricante.Code());
  // Written as the box gives it; the digits-only form is used just for the length check.
  text(chkNCM, "prod_fisc_clas", mskNCM.Text());
  keyed(chkTipoProduto, "prod_tipr_fkey", cboTipo_Produto);
  keyed(chkTipoGiro, "prod_tpgir_id", cboTipo_Giro, Kind::Integer);
  keyed(chkUnidade, "prod_unit", cboUnidade);
  text(chkLocalizacao, "prod_localizacao", vb::Trim(txtLocalizacao.Text()));
  num(chkEstoqueMinimo, "prod_min__qty", txtQtde_Minima);
  num(chkEstoqueMaximo, "prod_max__qty", txtQtde_Maxima);
  num(chkPesoLiquido, "prod_peso_liquido", txtPeso_Liquido);
  num(chkPesoBruto, "prod_peso_bruto", txtPeso_Bruto);
  num(chkComissao_V1, "prod_sel1_comis", txtComissao_V1);
  num(chkComissao_V2, "prod_sel2_comis", txtComissao_V2);
  for (int i = 0; i < 4; ++i)
    if (chkLP[i].Value() == 1)
      c.prices.push_back(
          {i + 1, vb::Currency::from_double(txtPV[i].Value()), chkGain_Update.Value() == 1});
  num(chkICMS_Aliquota, "prod_defa_tax1", txtAliquota_ICMS);
  num(chkICMS_BC, "prod_defa_tax1_base", txtBase_ICMS);
  keyed(chkICMS_Origem, "prod_trib_situ_a", cboSituacao_Trib_A);
  keyed(chkICMS_CST, "prod_trib_situ", cboSituacao_Trib_B);
  num(chkIPI_Aliquota, "prod_defa_tax2", txtAliquota_IPI);
  keyed(chkIPI_CST, "prod_csti_fkey", cboCST_IPI);
  num(chkPIS_Aliquota, "prod_aliquota_pis", txtAliquota_PIS);
  keyed(chkPIS_CST, "prod_cstp_fkey", cboCST_PIS);
  num(chkCOFINS_Aliquota, "prod_aliquota_cofins", txtAliquota_COFINS);
  keyed(chkCOFINS_CST, "prod_cstc_fkey", cboCST_COFINS);
  if (chkFormula_PV.Value() == 1) {
    keyed(chkFormula_PV, "prod_pv_prpf_fkey", cboFormulaPV);
    std::vector<mass_change::FormulaValue> values;
    // Starts at 1 to skip the header. With no formula chosen the grid has only the header, so the
    // loop adds nothing.
    for (int r = 1; r < grd_Formacao_Preco.Rows(); ++r) {
      // Reads the typed text in column 4, not the formatted one in column 1. "12,5" becomes 12.5,
      // and a text that is no number becomes 0.
      const std::optional<vb::Currency> v =
          vb::Currency::parse(vb::Replace(grd_Formacao_Preco.TextMatrix(r, 4), ",", "."));
      values.push_back(
          {grd_Formacao_Preco.TextMatrix(r, 2), (v ? *v : vb::Currency()).to_string()});
    }
    // Set even when there are no parameters, so an empty list differs from the unset state of a
    // save that does not touch the formula.
    c.formula_values = std::move(values);
  }
  num(chkIVA_Aliquota, "prod_perc_iva", txtAliquota_IVA);
  if (chkOrigem.Value() == 1) {
    // Both columns are written together: ticking chkOrigem with only "Comprado" marked gives 1
    // here and 0 for prod_fabricado, which overwrites an earlier 1.
    c.columns.push_back(
        {"prod_comprado", Kind::Integer, chkClass_Comprado.Value() == 1 ? "1" : "0"});
    c.columns.push_back(
        {"prod_fabricado", Kind::Integer, chkClass_Fabricado.Value() == 1 ? "1" : "0"});
  }
  keyed(chkSped_Tipo, "prod_spti_fkey", cboSPED_Tipo);
  text(chkSped_CC, "prod_cc_bloco_h", vb::Trim(txtSPED_H_Conta.Text()));
  text(chkObservacoesLivres, "prod_memo", vb::Trim(txtObservacoes.Text()));
  keyed(chkCSOSN, "prod_cson_fkey", cboCSON);
  text(chkDescricao_Tecnica_Pt, "prod_desc_tecn", vb::Trim(txtDescricao_Tecnica_Pt.Text()));
  text(chkAlerta_Informativo, "prod_memo_alerta", vb::Trim(txtAlerta_Informativo.Text()));
  text(chkObservacoes_OP, "prod_memo_producao", vb::Trim(txtObservacoes_OP.Text()));
  text(chkCEST, "prod_cest", txtCEST.Text());
  num(chkLead_Time, "prod_lead_time", txtLead_Time);
  keyed(chkFerramenta, "prod_ferra_id", cboFerramenta, Kind::Integer);
  if (chkHistorico_Limpar.Value() == 1 || lvwHistorico.ItemCount() > 0) {
    // Stays empty when the user asked to clear the histories. It is still assigned below, and that
    // set but empty list is what separates clearing from leaving the histories alone.
    std::vector<mass_change::HistoryLink> links;
    if (chkHistorico_Limpar.Value() != 1)
      for (int i = 1; i <= lvwHistorico.ItemCount(); ++i) {
        // List view items count from 1, unlike the entries of a combo box.
        const ui::ListItem& item = lvwHistorico.Item(i);
        const std::string move = item.SubItems(8);
        // Sub-item 9 has to be a whole number: std::stoi throws otherwise, and the save stops with
        // the message about values out of range. An empty movement stays empty instead of turning
        // into the company code alone.
        links.push_back({std::stoi(item.SubItems(9)), usage_code_of_grid_text(item.Text()),
                         move.empty() ? "" : company + move});
      }
    c.histories = std::move(links);
  }
  // The description is tested again because this runs before collect_checks; a ticked switch
  // without a supplier is left out here and refused there.
  if (chkFornecedorPreferencial.Value() == 1 && !perFornecedor.Description().empty())
    c.preferred_supplier = company + perFornecedor.Code();
  return c;
}

std::vector<mass_change::ColumnValue> frmProduct_Mass_Change::extension_values() const {
  std::vector<ColumnValue> out;
  for (int i = 0; i < kSlots; ++i) {
    // Column suffixes have two digits and start at 1: i = 8 gives "09", i = 9 gives "10" and the
    // last slot gives "16".
    const std::string nn = (i < 9 ? "0" : "") + std::to_string(i + 1);
    if (chkDicionario_Texto[i]->Value() == 1)
      out.push_back({"prext_varchar_" + nn, Kind::Text, vb::Trim(txtDicionario_Texto[i]->Text())});
    if (chkDicionario_Numero[i]->Value() == 1)
      out.push_back({"prext_numeric_" + nn, Kind::Number, number(*txtDicionario_Numero[i])});
    if (chkDicionario_Data[i]->Value() == 1) {
      const std::optional<vb::DateTime> d = dtpDicionario_Data[i]->Value();
      // A date field without a value writes NULL. Otherwise the date travels as year-month-day
      // text, which does not depend on the regional order of day and month.
      out.push_back({"prext_datetime_" + nn, d ? Kind::Text : Kind::Null,
                     d ? vb::Format(db::Value(*d), "yyyy-MM-dd") : ""});
    }
  }
  return out;
}

// Each early return leaves the form open with its fields as they are, so the user can correct them
// and save again. Only a successful run closes it.
void frmProduct_Mass_Change::cmdSalvar_Click() {
  // The change is refused on every path to it, not only by the browser's button.
  if (!mass_change::may_change_products()) return;
  // Both answers are taken once and reused below, so reading the values, checking them and the
  // "nothing marked" test agree.
  const bool product_group = product_group_set();
  const bool extension_group = extension_group_set();
  // The values are read before anything is asked: one the columns cannot hold is refused here.
  mass_change::Change change;
  try {
    // Besides amounts too large for their type, this also catches a history row whose number
    // cannot be read. Nothing has been asked or written at this point.
    change = make_change(product_group);
  } catch (const std::exception&) {
    ui::MsgBox(
        "Um dos valores informados está fora do limite permitido: nenhum produto foi "
        "alterado.",
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  // A save with extension fields only has nothing to release and goes on to the confirmation.
  if (product_group) {
    Cls_Security security;
    collect_checks(security);
    std::string request;
    // Without items no release is asked for. When there are some, the save goes on only if
    // VerifyPendencias returns true.
    if (security.CountPendencias() > 0 &&
        !security.VerifyPendencias("Alteração em Massa de Dados Cadastrais de Produtos", "", "",
                                   request))
      return;
  }
  if (!product_group && !extension_group) {
    task(tskDialog, "Alteração Não Informada",
         "Nenhum campo foi marcado para alteração. Informe ao menos um.", Voq_Proc::kTaskOk, 1);
    return;
  }
  // Anything but an explicit Yes ends the save.
  if (task(tskDialog, "Confirma Alteração?",
           "Confirma a alteração dos produtos marcados conforme os dados informados?",
           Voq_Proc::kTaskYesNo, 1) != Voq_Proc::kTaskYes)
    return;
  std::string description;
  // With the setting off, the description stays empty and the change carries an empty log text.
  if (vb::Trim(Marn_Generic::GetSetting("PROD_LOG_DESCRITIVO")) == "1") {
    // A memo left loaded would be handed out again, so it is unloaded first to start from a new
    // one.
    Forms().unload<frmMemo>();
    frmMemo& memo = Forms().get<frmMemo>();
    memo.Load();
    memo.SetCaption("Log Descritivo - Descreva a alteração realizada no cadastro.");
    memo.ShowModal();
    // Text and result are copied before the second unload, because the memo must not be used after
    // it.
    const std::string typed = vb::Trim(memo.txtMemo.Text());
    const bool confirmed = memo.Sucess();
    Forms().unload<frmMemo>();
    // Confirming the memo with blanks only counts as no description and stops the save just like
    // cancelling.
    if (!confirmed || typed.empty()) {
      ui::MsgBox(
          "As configurações atuais exigem que a alteração cadastral seja descrita para que "
          "possa ser efetivada.",
          ui::vbExclamation, core::kAppTitle);
      return;
    }
    // The prefix marks the log entry as part of a mass change: typing "novo NCM" gives "[ALTERAÇÃO
    // EM MASSA] - novo NCM".
    description = "[ALTERAÇÃO EM MASSA] - " + typed;
  }
  change.log_text = description;
  {
    // The surrounding block limits the busy state to the run, so it is over before the success
    // dialog opens.
    Marn_Generic::BusyWork busy("Alterando produtos...");
    // The bar is optional: without a main window the run goes on and just shows no progress.
    ui::ProgressBar* bar = core::main_window() ? core::main_window()->progress_bar() : nullptr;
    if (bar) {
      bar->SetMin(0);
      bar->SetMax(static_cast<double>(products_.size()));
    }
    try {
      // The callback receives the number of products done, on the scale set above. DoEvents lets
      // the window repaint during a run that would otherwise block it.
      mass_change::apply(Session().Connection(), products_, change, [bar](int done) {
        if (bar) bar->SetValue(done);
        ui::DoEvents();
      });
    } catch (const std::exception& e) {
      // Ended by hand here because the message box opens while the object is still in scope.
      busy.end();
      // Nothing was written: the run is one transaction.
      ui::MsgBox("A alteração em massa não foi gravada e nenhum produto foi alterado.\r\n\r\n" +
                     std::string(e.what()),
                 ui::vbCritical, core::kAppTitle);
      return;
    }
  }
  // Set before the dialog and Unload, so an opener that reads Saved() once the form has closed
  // gets the final answer.
  saved_ = true;
  task(tskDialog, "Produtos Alterados", "Os produtos selecionados foram alterados com sucesso!",
       Voq_Proc::kTaskOk, 3);
  Unload();
}

}  // namespace products
