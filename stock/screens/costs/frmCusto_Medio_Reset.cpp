/*
 * Collects the parameters of an average cost reset, checks them and hands them as one ResetRequest
 * to the cost engine, which picks the products and does the run. The constructor lays out the
 * controls and sets the defaults; Form_Load then fills the date and the combos from the server, so
 * the form must be loaded before it is shown. Processing goes from the field checks through the
 * user right and the confirmation to the run, which reports its progress back through a callback.
 * The registration at the end binds the menu commands for this form and for the cost reprocess.
 */
#include "stock/screens/costs/frmCusto_Medio_Reset.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "shell/commands/command_registry.h"
#include "stock/adjustment/adjustment_store.h"
#include "stock/costs/average_cost_reset.h"
#include "stock/screens/commands/warehouse_picker.h"
#include "stock/screens/costs/frmReprocess_Custo.h"

namespace stock::costs {

namespace {

// Returns void so that a handler can refuse and leave in one statement, as in `return warn(...)`.
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

}  // namespace

frmCusto_Medio_Reset::frmCusto_Medio_Reset() : ui::Form("frmCusto_Medio_Reset") {
  SetCaption("Reset de Custo Médio baseado no Custo de reposição da Última Nota de Entrada");
  txtInve_Pkey.SetMaxLength(13);
  txtDocumento.SetMaxLength(20);
  txtMemo.SetMaxLength(200);
  txtDocumento.SetText("RESET CUSTO MÉDIO");
  ui::Placement(fraNota)
      .row()
      .field(optCusto_Ultima_Entrada_Salvo)
      .field(optCusto_Ultima_Entrada_Recalculado)
      .field(chkDescontar_ICMS);
  ui::Placement(fraOrigem)
      .field(optCusto_Nota_Entrada)
      .wide(fraNota)
      .field(optCusto_Reposicao)
      .row()
      .field(optCusto_Inventario)
      .field(txtInve_Pkey);
  ui::Placement(fraProdutos)
      .row()
      .field(optProdutos_Todos)
      .field(optProdutos_Especifico)
      .field(perProduct)
      .done()
      .row()
      .field(chkIgnorar_Compostos)
      .field(chkAtualizar_Reposicao);
  ui::Placement(fraAlmoxarifado)
      .row()
      .field("Almoxarifado:", cboAlmoxarifados)
      .field("Data do Registro:", dtpDataKardex);
  ui::Placement(fraMovimento).row().field("Entrada:", cboEntrada).field("Saída:", cboSaida);
  ui::Placement(fraKardex).field("Documento:", txtDocumento).field("Observações:", txtMemo);
  ui::Placement(fraStatus)
      .row()
      .field("Produto:", panProduto)
      .done()
      .row()
      .field("Processando:", panAtual)
      .field("Total:", panTotal)
      .done()
      .wide(pgbStatus);
  ui::Placement(*this)
      .wide(fraOrigem)
      .wide(fraProdutos)
      .wide(fraAlmoxarifado)
      .wide(fraMovimento)
      .wide(fraKardex)
      .wide(fraStatus)
      .buttons({cmdProcessar, cmdCancelar});
  // The defaults are set before the Click handlers are attached, so products_choice does not run
  // for them; that is why perProduct is disabled by hand below.
  optCusto_Nota_Entrada.SetValue(true);
  optCusto_Ultima_Entrada_Salvo.SetValue(true);
  chkDescontar_ICMS.SetValue(1);
  optProdutos_Todos.SetValue(true);
  chkIgnorar_Compostos.SetValue(1);
  perProduct.SetEnabled(false);
  optProdutos_Todos.Click = [this] { products_choice(); };
  optProdutos_Especifico.Click = [this] { products_choice(); };
  perProduct.Search = [this](std::string& key, bool& found, int mode) {
    perProduct_Search(key, found, mode);
  };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
}

void frmCusto_Medio_Reset::Form_Load() {
  Voq_Proc::CenterForm(*this);
  ui::BusyPointer busy;
  dtpDataKardex.SetValue(Marn_Generic::GetServerDate());
  LoadCombo_Almoxarifados_New(cboAlmoxarifados, "", WarehouseFilters{}, "");
  // The empty default above makes the picker select nothing, so the first warehouse is chosen here
  // if there is one.
  if (cboAlmoxarifados.ListCount() > 0) cboAlmoxarifados.SetListIndex(0);
  // Code "10" with description " ajuste " is listed as "10 - AJUSTE". Types of kind "E" go to the
  // entry combo and "S" to the exit combo; other kinds are left out. Neither combo gets a
  // selection here, and cmdProcessar_Click refuses to go on until both have one.
  for (const auto& t : adjustment::adjustment_movement_types(Session().Connection())) {
    const std::string text = t.code + " - " + vb::UCase(vb::Trim(t.description));
    if (t.kind == "E") ui::add_keyed(cboEntrada, text, t.key);
    if (t.kind == "S") ui::add_keyed(cboSaida, text, t.key);
  }
}

// Shared by both option buttons, since it reads the resulting state. Going back to all products
// clears the field, so that no earlier product stays on display beside that choice.
void frmCusto_Medio_Reset::products_choice() {
  const bool specific = optProdutos_Especifico.Value();
  if (!specific) {
    perProduct.SetCode("");
    perProduct.SetDescription("");
  }
  perProduct.SetEnabled(specific);
}

// Resolves a product either through the search window or from the typed code, and answers through
// key and found. An unknown code clears the description and the key.
void frmCusto_Medio_Reset::perProduct_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  std::optional<adjustment::AdjustProduct> product;
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, true, true);
    // A cancelled search leaves the field, key and found as they were.
    if (!search.ShowSearch(false, false, true, true)) return;
    product = adjustment::product_by_key(conn, search.ProductKey());
    if (product) perProduct.SetCode(product->code);
  } else {
    product = adjustment::product_by_code(conn, perProduct.Code());
  }
  perProduct.SetDescription(product ? product->description : std::string());
  key = product ? product->key : std::string();
  // A product without a description counts as not found, which agrees with cmdProcessar_Click
  // testing the description to see whether a product was given.
  found = product && !product->description.empty();
}

// Stops at the first check that fails and keeps the form open, so the user can correct the field
// and try again. Nothing is handed to the cost engine before the right and the confirmation are
// given.
void frmCusto_Medio_Reset::cmdProcessar_Click() {
  if (optProdutos_Especifico.Value() && vb::Trim(perProduct.Description()).empty())
    return warn("Informe o produto específico a ser calculado.");
  ResetRequest r;
  r.moty_entrada = ui::selected_key(cboEntrada);
  r.moty_saida = ui::selected_key(cboSaida);
  if (r.moty_entrada.empty() || r.moty_saida.empty())
    return warn("Configure corretamente os Tipos de Movimentos para Entrada e Saída dos produtos.");
  const std::optional<vb::DateTime> day = dtpDataKardex.Value();
  if (!day)
    return warn(
        "Informe a Data do Registro do inventário no Kardex. ATENÇÃO: Essa data influencia no "
        "cálculo de custo médio e deve respeitar a data ao qual esta contagem de aplica.");
  r.almx_pkey = ui::selected_key(cboAlmoxarifados);
  if (r.almx_pkey.empty()) return warn("Selecione o almoxarifado a ser processado.");
  // The inventory number is required just for the inventory source; with the other sources it may
  // stay blank.
  if (optCusto_Inventario.Value() && vb::Trim(txtInve_Pkey.Text()).empty())
    return warn("Informe o inventário cujo custo será utilizado.");
  // Placed after the field checks, so authorisation is not requested for an incomplete request.
  Cls_Security security;
  security.AddPendencia("O processamento exige liberação por usuário autorizado.", 1,
                        "PODE REINICIAR CUSTO MEDIO");
  std::string event;
  if (!security.VerifyPendencias("", "", "", event)) return;
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Reset de Custo Médio",
                               "Confirma reset do custo médio conforme os parâmetros acima "
                               "fornecidos?",
                               "", Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter,
                               Voq_Proc::kTaskYesNo, 5, 3) != Voq_Proc::kTaskYes)
    return;
  // The last invoice is the fallback when neither of the other two sources is on.
  r.source = optCusto_Inventario.Value()  ? CostSource::Inventory
             : optCusto_Reposicao.Value() ? CostSource::Replacement
                                          : CostSource::LastInvoice;
  r.recompute = optCusto_Ultima_Entrada_Recalculado.Value();
  r.deduct_icms = chkDescontar_ICMS.Value() == 1;
  r.inve_pkey = vb::Trim(txtInve_Pkey.Text());
  // Stays empty for all products, whatever the field holds.
  r.prod_code = optProdutos_Especifico.Value() ? vb::Trim(perProduct.Code()) : "";
  r.ignore_assembled = chkIgnorar_Compostos.Value() == 1;
  r.update_replacement = chkAtualizar_Reposicao.Value() == 1;
  r.documento = txtDocumento.Text();
  r.memo = txtMemo.Text();
  ResetOutcome outcome;
  try {
    ui::BusyPointer busy;
    // Read inside the try, so that a failure to get the server's time is handled like a failure of
    // the run. The same reading serves the request and the kardex date; day was checked for a
    // value above.
    r.server_now = Marn_Generic::GetServerDate();
    r.kardex_date = kardex_date_for(*day, r.server_now);
    const std::vector<ResetProduct> products = products_to_reset(r);
    if (products.empty()) {
      warn(
          "Nenhum produto foi encontrado para o reset de custo médio com os parâmetros "
          "informados.");
      return;
    }
    panTotal.SetCaption(std::to_string(products.size()));
    // One more than the number of products: with 20 products the maximum is 21, so position 20
    // leaves the bar just short of full.
    pgbStatus.SetMax(static_cast<double>(products.size()) + 1);
    outcome = run_reset(r, products, [this](int position, const std::string& desc) {
      pgbStatus.SetValue(position);
      panAtual.SetCaption(std::to_string(position));
      panProduto.SetCaption(vb::Trim(desc));
      // Lets the window repaint, as the run holds this thread and the captions would otherwise not
      // be seen changing.
      ui::DoEvents();
    });
  } catch (...) {
    // After an error the form stays open with its parameters, and the success message below is not
    // reached.
    pgbStatus.SetValue(0);
    Marn_Generic::HandleError(true, false, "frmCusto_Medio_Reset.cmdProcessar_Click()");
    return;
  }
  pgbStatus.SetValue(0);
  panProduto.SetCaption("");
  panAtual.SetCaption("");
  panTotal.SetCaption("");
  ui::MsgBox(
      "Processo de atualização concluído com sucesso! Para consultar as movimentações utilize a "
      "Ficha Kardex do produto.",
      ui::vbOKOnly | ui::vbInformation, Voq_Proc::kMessageTitle);
  Unload();
}

void add_cost_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Custos_Reset_CM", [] {
    // A new form for each call, so no parameters carry over from the previous one. ShowModal
    // returns when the form closes, which keeps this local object alive while it is on screen.
    frmCusto_Medio_Reset form;
    form.Load();
    form.ShowModal();
  });
  // The cost reprocess: its one instance, not modal.
  registry.add("CALL_Estoque_Reprocesso_Custo", [] { Forms().get<frmReprocess_Custo>().Show(); });
}

}  // namespace stock::costs
