// The product card's opening, loading, saving, new product, modes and command buttons.
#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "products/pricing/Cls_Product.h"
#include "products/pricing/product_keys.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/form/frmProduct_New_card_fields.h"
#include "products/screens/form/product_card_reads.h"
#include "products/store/product_fiscal_store.h"
#include "products/store/product_record_store.h"
#include "registers/movement_type/moviment_type_lookups.h"
#include "security/rights/Cls_Security.h"
#include "stock/codes/code_pattern.h"
#include "stock/posting/Cls_Stock.h"

namespace products {

using namespace product_form;

namespace {

constexpr const char* kSaveSource = "frmProduct_New.VoqSave()";

db::Connection& conn() { return Session().Connection(); }

// Items of `list` from a recordset whose first column is the key and second the description.
void fill_code_list(ui::ComboBox& list, db::Recordset rs) {
  list.Clear();
  for (; !rs.EOF_(); rs.MoveNext()) {
    list.AddItem(trim_text(rs.Fields(0).Value()) + " - " + trim_text(rs.Fields(1).Value()));
  }
}

// Items of `list` showing the description and keeping the key apart with the entry.
void fill_keyed_list(ui::ComboBox& list, db::Recordset rs) {
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::add_keyed(list, trim_text(rs.Fields(1).Value()), trim_text(rs.Fields(0).Value()));
  }
}

}  // namespace

void frmProduct_New::Form_Load() {
  Configurar_Grades_Formacao();
  fill_code_list(cboSituacao_Trib_A, situacao_tributaria_a_list(conn()));
  fill_code_list(cboSituacao_Trib_B, situacao_tributaria_list(conn()));
  fill_code_list(cboCSON, simples_nacional_cson_list(conn()));
  cboCSON.AddItem("<NÃO PARTICIPA DO SIMPLES NACIONAL>", 0);
  fill_code_list(cboUnidade, unit_measure_list(conn()));
  fill_code_list(cboTipo_Produto, product_type_list(conn()));
  fill_code_list(cboSPED_Tipo, sped_tipo_item_list(conn()));
  fill_code_list(cboMoeda, monetary_list(conn()));
  fill_code_list(cboCST_PIS, cst_pis_list(conn()));
  fill_code_list(cboCST_COFINS, cst_cofins_list(conn()));
  fill_code_list(cboCST_IPI, cst_ipi_list(conn()));
  cboCST_IPI.AddItem("<ITEM NÃO SUJEITO AO IPI>", 0);
  cboCST_IPI.SetListIndex(0);
  fill_code_list(cboCENQU_IPI, enquadramento_ipi_list(conn()));
  fill_code_list(cboMoty, registers::sale_moviment_types_by_code(conn()));

  cboSituacao.Clear();
  ui::add_keyed(cboSituacao, "PRODUTO ATIVO", "2");
  ui::add_keyed(cboSituacao, "PRODUTO INATIVO", "4");
  cboAgenteExtintor.Clear();
  fill_keyed_list(cboAgenteExtintor, extinguishing_agent_list(conn()));
  cboPadrao.Clear();
  fill_keyed_list(cboPadrao, code_schema_list(conn()));
  cboDesigner[1].Clear();
  cboDesigner[1].AddItem("");
  fill_keyed_list(cboDesigner[1], product_line_list(conn()));
  cboFerramenta.Clear();
  cboFerramenta.AddItem("");
  fill_keyed_list(cboFerramenta, tool_list(conn()));
  cboDesigner[0].Clear();
  {
    db::Recordset rs = product_designers(conn());
    for (; !rs.EOF_(); rs.MoveNext()) cboDesigner[0].AddItem(rs.Fields(0).Value().text_or_empty());
  }
  for (ui::ComboBox* list : {&cboFormulaCR, &cboFormulaPV}) {
    list->Clear();
    // The entry without a formula keeps no key, and its shown text ends in blanks so that a
    // reader of the text's last 50 characters finds no key there either.
    ui::add_keyed(*list, "<NÃO UTILIZAR>" + std::string(50, ' '), "");
    list->SetListIndex(0);
  }
  {
    db::Recordset rs = price_formulas(conn());
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string kind = trim_text(rs.Fields(2).Value());
      ui::ComboBox* list = kind == "CR" ? &cboFormulaCR : kind == "PV" ? &cboFormulaPV : nullptr;
      if (list == nullptr) continue;
      ui::add_keyed(*list, trim_text(rs.Fields(1).Value()), trim_text(rs.Fields(0).Value()));
      if (flag_of(rs.Fields(3).Value())) list->SetListIndex(list->ListCount() - 1);
    }
  }
  cboDemanda_Meses.Clear();
  for (int n = 1; n <= 24; ++n) cboDemanda_Meses.AddItem(std::to_string(n));
  cboDemanda_Meses.SetListIndex(11);
  fill_history_use_list(cboHistorico_Usar);
  cboHistorico.Clear();
  for (const FiscalHistoryChoice& h : fiscal_history_choices(conn())) {
    const std::string named = h.name.empty() ? h.code : h.code + " - " + h.name;
    cboHistorico.AddItem(named + " [" + h.text + "]" + std::string(200, ' ') +
                         std::to_string(h.id));
  }
  Load_Grades();
  Load_ANP_Codes();
  Carregar_Nomes_Listas();
  apply_settings_and_rights();
  bRefreshingSyncBoxes = false;
  bUpdateGain = Marn_Generic::GetSetting("PRODUCT_UPDATE_GAIN") == "1";
  bNoSyncDescAlias = Marn_Generic::GetSetting("PROD_NO_SYNC_DESC_ALIA") == "1";
  optCodigo_Manual_Click();
  SetEditMode(kModeEmpty);
}

// The settings that hide the gross weight and price lists 2 to 10 (only "1" hides), the IVA
// caption's state, and the function rights over the cost composition and the cost and summary
// tabs: without the right to see it, the composition is covered.
void frmProduct_New::apply_settings_and_rights() {
  const auto on = [](const std::string& key) { return Marn_Generic::GetSetting(key) == "1"; };
  const bool weight = !on("PROD_BLOCK_PESO_BRUTO");
  lblPeso_Bruto.SetVisible(weight);
  txtPeso_Bruto.SetVisible(weight);
  for (int n = 2; n <= 10; ++n) {
    const bool shown = !on(fmt::format("LISTA_PRECO_{:02}_INATIVO", n));
    sale_price(n).SetVisible(shown);
    mark_up(n).SetVisible(shown);
    sync_box(n).SetVisible(shown);
  }
  lblIVA.SetCaption("%IVA em " + Session().BranchState);
  Cls_Security security;
  const auto holds = [&](const char* right) {
    return security.HasFunctionAcess(right, "frmProduct_New");
  };
  const bool composition = holds("VISUALIZAR COMPOSICAO MANUAL DE CUSTO");
  tabCusto.SetVisible(composition);
  panComposicaoManual.SetVisible(!composition);
  tabProduto.SetTabEnabled(kTabCustos, !holds("BLOQUEAR ABA CUSTO"));
  tabProduto.SetTabEnabled(kTabResumo, !holds("BLOQUEAR ABA RESUMO"));
}

void frmProduct_New::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (iFormMode != kModeEdit && iFormMode != kModeNew) return;
  const std::string content =
      iFormMode == kModeEdit
          ? "As alterações ainda não foram salvas. Confirma cancelamento? Clique em \"Mostrar "
            "Detalhes\" para mais informações."
          : "O novo produto ainda não foi salvo. Confirma cancelamento? Clique em \"Mostrar "
            "Detalhes\" para mais informações.";
  const int answer = Voq_Proc::ShowTaskDialog(
      nullptr, "Atenção!", content,
      "Você está no meio de uma edição ou criação de cadastro. Se você fechar a tela antes de "
      "salvar, perderá todos os dados que foram incluidos ou modificados.",
      kTitle, "", ui::tdbYes + ui::tdbNo, 1, 0);
  if (answer != ui::tdbYes) Cancel = 1;
}

void frmProduct_New::Configurar_Grades_Formacao() {
  for (ui::FlexGrid* grid : {&grd_Formacao_Custo, &grd_Formacao_Preco}) {
    grid->SetCols(6);
    grid->SetRows(1);
    grid->SetFixedRows(1);
    grid->SetTextMatrix(0, 0, "Parâmetro");
    grid->SetTextMatrix(0, 1, "Valor");
    grid->SetColWidth(0, 2100);
    grid->SetColWidth(1, 1000);
    for (int c = 2; c <= 5; ++c) grid->SetColWidth(c, 0);
  }
}

const CardReads* frmProduct_New::card_reads_for(const std::string& product_key) const {
  return loading_reads != nullptr && loading_reads->key == product_key ? loading_reads : nullptr;
}

bool frmProduct_New::VoqLoad(const std::string& key) {
  // Callers outside the card may load a product before showing it: the opening runs first.
  Load();
  ui::BusyPointer busy;
  // The product and the lists of its tabs in one round trip.
  const CardReads reads = read_card(conn(), key);
  const std::optional<ProductRow>& row = reads.product;
  if (!row) return false;
  struct RowInUse {
    const ProductRow*& slot;
    const CardReads*& lists;
    ~RowInUse() {
      slot = nullptr;
      lists = nullptr;
    }
  } in_use{loading_row, loading_reads};
  loading_row = &*row;
  loading_reads = &reads;
  SetEditMode(kModeLoading);
  sCurrentKey = key;
  sExtensionText1.clear();
  sExtensionText2.clear();
  if (Session().DatabaseUpper() == "QUENDA_CAMBUI") {
    sExtensionText1 = trim_text(value_of(*row, "prext_varchar_01"));
    sExtensionText2 = trim_text(value_of(*row, "prext_varchar_02"));
  }
  trvFicha.Clear();
  Clear_History();
  fill_card_from(*this, *row);
  Load_Fiscal_Histories(sCurrentKey);
  Load_Mascaras_Cliente(sCurrentKey);
  Load_Mascaras_Fornecedor(sCurrentKey);
  Load_Similares(sCurrentKey);
  rptFicha.Records().DeleteAll();
  rptFicha.Populate();
  Load_Ficha_Tecnica(sCurrentKey);
  Load_Anexos(sCurrentKey);
  Load_Pictures(sCurrentKey);
  Load_Quotations(sCurrentKey);
  Load_Customer_Prices(sCurrentKey);
  Load_Service_Prices(sCurrentKey);
  Load_Grade_Pai(sCurrentKey);
  Show_Cubage();
  fill_costs_from(*this, *row);
  Calcular_Custo_Reposicao(last_key(cboFormulaCR, 50), false);
  Calcular_Preco_Venda(last_key(cboFormulaPV, 50), {});
  Atualizar_Amarracao();
  Show_Stock_Balances(sCurrentKey);
  SetEditMode(kModeView);
  bFiscalHistoriesChanged = false;
  bCustomerCodesChanged = false;
  bSupplierCodesChanged = false;
  bSimilarProductsChanged = false;
  bServicePricesChanged = false;
  return true;
}

bool frmProduct_New::VoqSave() {
  const bool is_new = sCurrentKey.empty();
  std::string change_description;
  if (!is_new && Marn_Generic::GetSetting("PROD_LOG_DESCRITIVO") == "1") {
    std::optional<std::string> described = ask_change_description();
    if (!described) {
      ui::MsgBox(
          "As configurações atuais exigem que a alteração cadastral seja descrita para que "
          "possa ser efetivada.",
          ui::vbExclamation, kTitle);
      return false;
    }
    change_description = *described;
  }
  // The values the save writes are read from the card before the transaction, so a code that
  // no list item holds is reported with nothing written.
  CardValues card;
  std::string refusal;
  if (!read_card_values(*this, card, refusal)) {
    ui::MsgBox(refusal, ui::vbExclamation, kTitle);
    return false;
  }
  std::string key = sCurrentKey;
  std::string failure;
  {
    ui::BusyPointer busy;
    try {
      Marn_Generic::TransactionScope tx(kSaveSource);
      if (is_new) {
        key = next_generated_product_key(conn());
        if (optCodigo_Padrao.Value() && cboPadrao.ListIndex() >= 0) {
          // The pattern's next code is taken under the lock the product key holds, so two
          // workstations saving at once never get the same code.
          std::string description;
          std::string alias;
          card.columns.emplace_back(
              "prod_bar__code",
              db::Value(stock::GetCode_Schema(last_key(cboPadrao, 50), description, alias)));
        } else if (optCodigo_Manual.Value()) {
          card.columns.emplace_back("prod_bar__code", db::Value(txtCodigo.Text()));
        }
      } else {
        card.columns.emplace_back("prod_bar__code", db::Value(txtCodigo.Text()));
      }
      core::form_results().Returned_Key = key;
      const std::vector<db::Value> stored =
          is_new ? std::vector<db::Value>(10, db::Value(0)) : stored_sale_prices(conn(), key);
      if (!change_description.empty()) Add_Change_Log(key, change_description);
      if (is_new) {
        insert_product(conn(), key, Session().CompanyCode, card.columns);
      } else {
        update_product(conn(), key, card.columns);
      }
      Cls_Product product;
      std::string source = "Cadastro de Produtos";
      product.Gerar_Log_Custo_Reposicao(key, cut_two(txtCusto_Reposicao), source, kSaveSource);
      for (int n = 1; n <= 10; ++n) {
        if (two_decimals(sale_price(n)) == two_decimals_of(stored[n - 1])) continue;
        source = "Cadastro de Produtos";
        product.Gerar_Log_Preco_Venda(key, cut_two(sale_price(n)), n, source, kSaveSource);
      }
      std::string created;
      stock::Cls_Stock().Generate_Stock_Record(key, 0, "", created);
      if (bFiscalHistoriesChanged) Save_Fiscal_Histories(key);
      if (bCustomerCodesChanged) Save_Mascaras_Cliente(key);
      if (bSupplierCodesChanged) Save_Mascaras_Fornecedor(key);
      if (bSimilarProductsChanged) Save_Similares(key);
      Salvar_Formacao_Custo(key);
      if (bServicePricesChanged) Salvar_Precos_Servicos(key);
      Save_Pictures(key);
      Save_Anexos(key);
      Save_Quotations(key);
      if (Session().DatabaseUpper() == "QUENDA_CAMBUI") {
        write_extension(conn(), key, trim_copy(sExtensionText1), trim_copy(sExtensionText2));
      }
      tx.commit();
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  if (!failure.empty()) {
    // Nothing of the save was kept; a new product keeps no key.
    if (is_new) core::form_results().Returned_Key.clear();
    ui::MsgBox("Não foi possível salvar o produto. Nenhuma alteração foi gravada.\n\n" + failure,
               ui::vbCritical, kTitle);
    return false;
  }
  Cls_Product().Gerar_Grade(key);
  VoqLoad(key);
  return true;
}

void frmProduct_New::Clear_Fields() { clear_card(*this); }

void frmProduct_New::VoqNew() {
  Load();
  sCurrentKey.clear();
  sExtensionText1.clear();
  sExtensionText2.clear();
  Clear_Fields();
  SetEditMode(kModeNew);
  apply_new_product_defaults(*this);
  // A sale-price formula may give prices of a zero cost.
  txtCusto_Reposicao_LostFocus();
}

void frmProduct_New::VoqEdit() {
  if (sCurrentKey.empty()) return;
  if (!VoqLoad(sCurrentKey)) return;
  SetEditMode(kModeEdit);
}

void frmProduct_New::VoqView() {
  if (sCurrentKey.empty()) {
    Clear_Fields();
    SetEditMode(kModeEmpty);
    return;
  }
  VoqLoad(sCurrentKey);
}

void frmProduct_New::VoqDuplicate() {
  if (sCurrentKey.empty()) return;
  if (!mod_Cadastro::CheckFormAccess(*this, 0)) return;  // the copy is a new product
  // The copy keeps every field and list shown; without a key the save inserts it, and the
  // lists are marked changed so that the copy gets its own links and similar products.
  sCurrentKey.clear();
  txtCodigo.SetText("");
  txtCodigoResumido.SetText("");
  panData_Criacao.SetCaption("");
  panData_Atualizacao.SetCaption("");
  panUsuario_Atualizacao.SetCaption("");
  bFiscalHistoriesChanged = true;
  bCustomerCodesChanged = true;
  bSupplierCodesChanged = true;
  bSimilarProductsChanged = true;
  bServicePricesChanged = true;
  SetEditMode(kModeNew);
}

bool frmProduct_New::VoqDelete() {
  if (sCurrentKey.empty()) return false;
  if (!mod_Cadastro::CheckFormAccess(*this, 3)) return false;
  if (Voq_Proc::ShowTaskDialog(
          nullptr, "Exclusão de Produto!",
          "Confirma exclusão do produto? Clique em \"Mostrar Detalhes\" para mais informações.",
          "Não será possível excluir o produto se ele já foi movimentado alguma vez pelo sistema. "
          "Neste caso, opte por tornar o produto inativo ao invés de exclui-lo.",
          kTitle, "", ui::tdbYes + ui::tdbNo, ui::tdiWarning, 0) != ui::tdbYes) {
    return false;
  }
  std::string error;
  bool deleted = false;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    deleted = Cls_Product().Delete(sCurrentKey, error);
  }
  if (!deleted) {
    // Rows of documents refuse the delete: the card stays on the product, in view mode.
    Voq_Proc::ShowTaskDialog(
        nullptr, "Exclusão Falhou!",
        "Não foi possível efetuar a exclusão. Clique em \"Mostrar Detalhes\" para mais "
        "informações.",
        error, kTitle, "", ui::tdbOK, ui::tdiWarning, 0);
    return false;
  }
  sCurrentKey.clear();
  Clear_Fields();
  SetEditMode(kModeEmpty);
  Voq_Proc::ShowTaskDialog(nullptr, "Produto Excluído!",
                           "O produto foi excluído do sistema com sucesso.", "", kTitle, "",
                           ui::tdbOK, ui::tdiInformation, 0);
  return true;
}

void frmProduct_New::SetEditMode(int mode) {
  iFormMode = mode;
  const bool editing = mode == kModeEdit || mode == kModeNew;
  if (mode != kModeLoading) LockFields(!editing);
  cmdNovo.SetEnabled(mode == kModeEmpty || mode == kModeView);
  cmdEditar.SetEnabled(mode == kModeView);
  cmdDuplicar.SetEnabled(mode == kModeView);
  cmdExcluir.SetEnabled(mode == kModeView);
  cmdSalvar.SetEnabled(editing);
  cmdDesfazer.SetEnabled(editing);
  for (auto& button : cmdSearch_Codigo) button.SetEnabled(mode == kModeEmpty || mode == kModeView);
  for (auto& button : cmdSearch_Descricao) {
    button.SetEnabled(mode == kModeEmpty || mode == kModeView);
  }
  cmdSearch_Code[0].SetEnabled(mode == kModeEmpty || mode == kModeView);
  // Notes and quotations are written at once, for a stored product only: offered while one
  // is edited. The composer and the grade register serve a product edited or new.
  const bool stored_edit = mode == kModeEdit && !sCurrentKey.empty();
  for (ui::CommandButton* button :
       {&cmdAnexo_Adicionar, &cmdAnexo_Detalhes, &cmdAnexo_Remover, &cmdCotacao_Adicionar,
        &cmdCotacao_Detalhes, &cmdCotacao_Remover}) {
    button->SetEnabled(stored_edit);
  }
  for (auto& button : cmdConfigurar) button.SetEnabled(editing);
  optCodigo_Manual.SetEnabled(mode == kModeNew);
  optCodigo_Padrao.SetEnabled(mode == kModeNew);
  if (mode == kModeNew) {
    optCodigo_Manual.SetValue(true);
    optCodigo_Manual_Click();
  } else {
    cboPadrao.SetEnabled(false);
  }
}

void frmProduct_New::LockFields(bool locked) { lock_card_fields(*this, locked); }

void frmProduct_New::optCodigo_Manual_Click() {
  cboPadrao.SetListIndex(-1);
  cboPadrao.SetEnabled(false);
  cboPadrao.SetBackColor(ui::kDefaultColor);
  txtCodigo.SetBackColor(ui::RGB(192, 255, 192));
  txtCodigo.SetText("");
  txtCodigo.SetEnabled(true);
  if (Visible()) Voq_Proc::SafeSetFocus(&txtCodigo);
}

void frmProduct_New::cmdNovo_Click() {
  if (mod_Cadastro::CheckFormAccess(*this, 0)) VoqNew();
}

void frmProduct_New::cmdEditar_Click() {
  if (mod_Cadastro::CheckFormAccess(*this, 1)) VoqEdit();
}

void frmProduct_New::cmdSalvar_Click() {
  if (!Validate_Product()) return;
  if (VoqSave()) ui::MsgBox("Produto Salvo!", ui::vbInformation, kTitle);
}

void frmProduct_New::cmdExcluir_Click() { VoqDelete(); }

void frmProduct_New::cmdDesfazer_Click() { VoqView(); }

void frmProduct_New::cmdDuplicar_Click() { VoqDuplicate(); }

void frmProduct_New::cmdSair_Click() { Unload(); }

}  // namespace products
