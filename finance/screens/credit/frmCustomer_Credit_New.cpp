#include "finance/screens/credit/frmCustomer_Credit_New.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/credit/credit_store.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace finance::credit {
namespace {

constexpr const char* kReadOnly =
    "Seu usuário não possui permissão para alterar as definições de crédito do cliente.";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The entry key prefix of each kind of allowed type.
const char* prefix_of(TypeKind kind) { return kind == TypeKind::Payment ? "Acpa" : "Moty"; }

}  // namespace

frmCustomer_Credit_New::frmCustomer_Credit_New() : ui::Form("frmCustomer_Credit_New") {
  SetCaption("Controle de Crédito do Cliente");
  perCustomer.SetCodeWidth(6);
  perPagamento.SetCodeWidth(3);
  perMovimento.SetCodeWidth(4);
  txtDias.SetMaxLength(4);
  txtDias.SetAlignment(ui::vbRightJustify);
  for (ui::Panel* p : {&panNominal, &panPendente, &panDescontados, &panCredito})
    p->SetAlignment(ui::vbRightJustify);
  lay_out();
  optEspecifico.Click = [this] { optEspecifico_Click(); };
  optDefault.Click = [this] { optDefault_Click(); };
  perCustomer.Search = [this](std::string& key, bool& found, int mode) {
    perCustomer_Search(key, found, mode);
  };
  perCustomer.Change = [this] { customer_changed(); };
  perPagamento.Search = [this](std::string& key, bool& found, int mode) {
    type_search(TypeKind::Payment, key, found, mode);
  };
  perMovimento.Search = [this](std::string& key, bool& found, int mode) {
    type_search(TypeKind::Movement, key, found, mode);
  };
  perPagamento.Change = [this] { Voq_Proc::SafeSetFocus(&cmdAdicionar_Pagamento); };
  perMovimento.Change = [this] { Voq_Proc::SafeSetFocus(&cmdAdicionar_Movimento); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdAdicionar_Pagamento.Click = [this] { cmdAdicionar_Tipo(TypeKind::Payment); };
  cmdRemover_Pagamento.Click = [this] { cmdRemover_Tipo(TypeKind::Payment); };
  cmdAdicionar_Movimento.Click = [this] { cmdAdicionar_Tipo(TypeKind::Movement); };
  cmdRemover_Movimento.Click = [this] { cmdRemover_Tipo(TypeKind::Movement); };
  cmdAplicar_Dupl.Click = [this] { cmdAplicar_Dupl_Click(); };
  cmdAplicar.Click = [this] { cmdAplicar_Click(); };
  cboType.Click = [this] { cboType_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmCustomer_Credit_New::lay_out() {
  tabPrincipal.SetTabCaption(0, "&Limite de Crédito");
  tabPrincipal.SetTabCaption(1, "Formas de Pagamento");
  tabPrincipal.SetTabCaption(2, "Tipos de Movimento");
  tabPrincipal.SetTabCaption(3, "&Outros");
  tabPrincipal.SetTabCaption(4, "&Relatórios");
  tabLimite.SetTabCaption(0, "&Posição Atual");
  tabLimite.SetTabCaption(1, "Histórico de Limites");
  ui::Placement form(*this);
  form.row().field(optEspecifico).field(optDefault).done();
  form.field("Cliente:", perCustomer).wide(lblNota).wide(lblAtencao).wide(tabPrincipal);
  form.buttons({cmdFechar});

  ui::Placement limit(tabPrincipal, 0);
  limit.wide(fraLimite).wide(tabLimite);
  ui::Placement(fraLimite)
      .row()
      .field("Limite Nominal:", panNominal)
      .field("Títulos Pendentes:", panPendente)
      .row()
      .field("Títulos Liquidados na Carteira de Desconto:", panDescontados)
      .field("Limite de Crédito Atual", panCredito)
      .done()
      .buttons({cmdAdicionar});
  ui::Placement(tabLimite, 0).wide(rptTitulos);
  ui::Placement(tabLimite, 1).wide(lvwLimites);

  ui::Placement(tabPrincipal, 1)
      .field("Tipo de Pagamento:", perPagamento)
      .buttons({cmdAdicionar_Pagamento, cmdRemover_Pagamento})
      .wide(lvwPagamento)
      .wide(lblPagamento);
  ui::Placement(tabPrincipal, 2)
      .field("Tipo de Movimento:", perMovimento)
      .buttons({cmdAdicionar_Movimento, cmdRemover_Movimento})
      .wide(lvwMovimento)
      .wide(lblMovimento);

  ui::Placement(tabPrincipal, 3).wide(fraDuplicatas).wide(fraStatus);
  ui::Placement(fraDuplicatas)
      .wide(lblDuplicatas)
      .row()
      .field(optSim)
      .field(optNao)
      .field("Atraso a partir de", txtDias)
      .field(lblDias)
      .done()
      .field(chkLiberarAV)
      .buttons({cmdAplicar_Dupl});
  ui::Placement(fraStatus).row().field(cboStatus).field(cmdAplicar);

  ui::Placement(tabPrincipal, 4)
      .field("Tipo de Relatório:", cboType)
      .field("Ordenado por:", cboOrdem)
      .row()
      .field(optOrder_ASC)
      .field(optOrder_DESC)
      .done()
      .buttons({cmdPrinter});

  struct Column {
    const char* caption;
    int width, alignment;
  };
  const Column columns[] = {{"Emissão", 90, ui::vbCenter},
                            {"Documento", 110, ui::vbCenter},
                            {"Vencimento", 90, ui::vbCenter},
                            {"Valor Emissão", 100, ui::vbRightJustify},
                            {"Valor Líquido", 100, ui::vbRightJustify},
                            {"Desconto Pendente", 110, ui::vbRightJustify},
                            {"Crédito", 100, ui::vbRightJustify},
                            {"Situação", 80, ui::vbCenter},
                            {"Carteira", 140, ui::vbLeftJustify}};
  int index = 0;
  for (const Column& c : columns) {
    ui::ReportColumn& column = rptTitulos.Columns().Add(index++, c.caption, c.width);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
  }
  rptTitulos.Columns().Add(kKey, "", 0, false).SetVisible(false);
  lvwLimites.SetView(ui::lvwReport);
  lvwLimites.SetFullRowSelect(true);
  lvwLimites.AddColumn(-1, "", "Data", 1800);
  lvwLimites.AddColumn(-1, "", "Observações", 3600);
  lvwLimites.AddColumn(-1, "", "Valor", 1500, ui::lvwColumnRight);
  lvwLimites.AddColumn(-1, "", "Usuário", 2000);
  lvwLimites.AddColumn(-1, "", "", 0);
  for (ui::ListView* l : {&lvwPagamento, &lvwMovimento}) {
    l->SetView(ui::lvwReport);
    l->SetFullRowSelect(true);
    l->AddColumn(-1, "", "Descrição", 5000);
  }
}

void frmCustomer_Credit_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  optEspecifico.SetValue(true);
  tabPrincipal.SetVisible(false);
  cboType.Clear();
  cboType.AddItem(Voq_Proc::PadText("Relação de Limite de Crédito", 200, 1) +
                  "Seller_Credit_Limit.rpt");
  cboType.SetListIndex(0);
  optOrder_ASC.SetValue(true);
  SetUpdatable(updatable_);
}

void frmCustomer_Credit_New::SetUpdatable(bool updatable) {
  updatable_ = updatable;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cmdAdicionar, &perPagamento, &cmdAdicionar_Pagamento, &cmdRemover_Pagamento,
           &perMovimento, &cmdAdicionar_Movimento, &cmdRemover_Movimento, &optSim, &optNao,
           &txtDias, &chkLiberarAV, &cmdAplicar_Dupl, &cmdPrinter})
    c->SetEnabled(updatable);
  const bool status = updatable && !optDefault.Value();
  cboStatus.SetEnabled(status);
  cmdAplicar.SetEnabled(status);
}

void frmCustomer_Credit_New::LockCustomer() {
  customer_locked_ = true;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&optEspecifico, &optDefault})
    c->SetEnabled(false);
  perCustomer.SetLocked(true);
}

bool frmCustomer_Credit_New::may_change() const {
  if (updatable_) return true;
  warn(kReadOnly);
  return false;
}

std::string frmCustomer_Credit_New::customer_key() const {
  if (optDefault.Value() || vb::Trim(perCustomer.Code()).empty()) return {};
  return Session().CompanyCode + vb::Trim(perCustomer.Code());
}

void frmCustomer_Credit_New::Limpar_Tela() {
  rptTitulos.Records().DeleteAll();
  rptTitulos.Populate();
  for (ui::ListView* l : {&lvwLimites, &lvwPagamento, &lvwMovimento}) l->ClearItems();
  for (ui::Panel* p : {&panNominal, &panPendente, &panDescontados, &panCredito}) p->SetCaption("");
  perPagamento.ClearField();
  perMovimento.ClearField();
  cboStatus.Clear();
  optSim.SetValue(false);
  optNao.SetValue(false);
  txtDias.SetText("0");
  chkLiberarAV.SetValue(0);
  nominal_ = current_ = vb::Currency();
}

void frmCustomer_Credit_New::optDefault_Click() {
  if (customer_locked_) return;
  perCustomer.ClearField();
  perCustomer.SetEnabled(false);
  cboStatus.SetEnabled(false);
  cmdAplicar.SetEnabled(false);
  tabPrincipal.SetVisible(true);
  Limpar_Tela();
  load_all({});
}

void frmCustomer_Credit_New::optEspecifico_Click() {
  if (customer_locked_) return;
  perCustomer.SetEnabled(true);
  cboStatus.SetEnabled(updatable_);
  cmdAplicar.SetEnabled(updatable_);
  tabPrincipal.SetVisible(false);
  Limpar_Tela();
}

void frmCustomer_Credit_New::customer_changed() {
  // A look-up that found the customer has loaded it already.
  if (!optEspecifico.Value() || (perCustomer.Found() && perCustomer.Key() == customer_key()))
    return;
  lvwLimites.ClearItems();
  lvwPagamento.ClearItems();
  perPagamento.ClearField();
  for (ui::Panel* p : {&panNominal, &panPendente, &panCredito}) p->SetCaption("");
  cboStatus.Clear();
  tabPrincipal.SetVisible(false);
}

void frmCustomer_Credit_New::perCustomer_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    if (!search.ShowSearch(false) || search.CustomerKey().empty()) return;
    key = search.CustomerKey();
    perCustomer.SetCode(vb::Mid(key, 3));
    perCustomer.SetDescription(customer_alias(key));
  } else {
    key = Session().CompanyCode + vb::Trim(perCustomer.Code());
    perCustomer.SetDescription(customer_alias(key));
  }
  found = !perCustomer.Description().empty();
  if (!found) return;
  tabPrincipal.SetVisible(!key.empty());
  tabPrincipal.SetTab(0);
  load_all(key);
}

void frmCustomer_Credit_New::load_all(const std::string& key) {
  Carregar_Limites(key);
  Carregar_Tipos(TypeKind::Payment, key);
  Carregar_Tipos(TypeKind::Movement, key);
  if (!key.empty()) Carregar_Status(key);
  Carregar_Criterios(key);
}

void frmCustomer_Credit_New::type_search(TypeKind kind, std::string& key, bool& found, int mode) {
  ui::CodeDescription& picker = picker_of(kind);
  const bool payment = kind == TypeKind::Payment;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = payment ? "Account_Payment_Type" : "Moviment_Type";
    search.SearchField = payment ? "acpa_nome" : "moty_desc";
    search.ReturnField = payment ? "acpa_pkey" : "moty_pkey";
    if (!payment) search.WHEREClause = "moty_venda = 1";
    search.ShowSearch("", false);
    if (search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    picker.SetCode(payment ? key : vb::Mid(key, 3));
  } else {
    key = payment ? vb::Trim(picker.Code()) : Session().CompanyCode + vb::Trim(picker.Code());
  }
  picker.SetDescription(type_name(kind, key));
  found = !picker.Description().empty();
}

ui::ListView& frmCustomer_Credit_New::list_of(TypeKind kind) {
  return kind == TypeKind::Payment ? lvwPagamento : lvwMovimento;
}

ui::CodeDescription& frmCustomer_Credit_New::picker_of(TypeKind kind) {
  return kind == TypeKind::Payment ? perPagamento : perMovimento;
}

void frmCustomer_Credit_New::Carregar_Tipos(TypeKind kind, const std::string& key) {
  ui::ListView& list = list_of(kind);
  list.ClearItems();
  for (const AllowedType& t : allowed_types(kind, key))
    list.AddItem(-1, prefix_of(kind) + t.key, t.name);
}

void frmCustomer_Credit_New::cmdAdicionar_Tipo(TypeKind kind) {
  if (!may_change()) return;
  ui::CodeDescription& picker = picker_of(kind);
  const bool payment = kind == TypeKind::Payment;
  const std::string key =
      payment ? vb::Trim(picker.Code())
              : (vb::Trim(picker.Code()).empty() ? std::string()
                                                 : Session().CompanyCode + vb::Trim(picker.Code()));
  if (key.empty() || picker.Description().empty())
    return warn(payment ? "Informe o Tipo de Pagamento" : "Informe o Tipo de Movimento");
  ui::ListView& list = list_of(kind);
  for (int i = 1; i <= list.ItemCount(); ++i)
    if (list.Item(i).Text() == picker.Description())
      return warn(payment ? "Este Tipo de Pagamento já foi selecionado"
                          : "Este Tipo de Movimento já foi selecionado");
  if (!add_allowed_type(kind, customer_key(), key)) return;
  list.AddItem(-1, prefix_of(kind) + key, picker.Description());
  picker.ClearField();
}

void frmCustomer_Credit_New::cmdRemover_Tipo(TypeKind kind) {
  if (!may_change()) return;
  ui::ListView& list = list_of(kind);
  ui::ListItem* item = list.SelectedItem();
  if (!item) return;
  if (!remove_allowed_type(kind, customer_key(), vb::Mid(item->Key(), 5))) return;
  list.RemoveItem(item->Index());
}

void frmCustomer_Credit_New::Carregar_Criterios(const std::string& key) {
  const std::optional<Criteria> c = criteria(key);
  optSim.SetValue(false);
  optNao.SetValue(false);
  if (!c) {
    txtDias.SetText("0");
    chkLiberarAV.SetValue(0);
    return;
  }
  (*c->block ? optSim : optNao).SetValue(true);
  txtDias.SetText(std::to_string(c->days));
  chkLiberarAV.SetValue(c->not_at_sight ? 1 : 0);
}

void frmCustomer_Credit_New::cmdAplicar_Dupl_Click() {
  if (!may_change()) return;
  const std::string days_text = vb::Trim(txtDias.Text());
  if (!days_text.empty() && !vb::IsNumeric(db::Value(days_text)))
    return warn("Informe o número de dias de atraso.");
  const double days = days_text.empty() ? 0 : vb::Val(days_text);
  if (days < 0 || days > 9999) return warn("O número de dias de atraso deve estar entre 0 e 9999.");
  if (ui::MsgBox("Confirma alteração dos critérios de bloqueio?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  Criteria c;
  if (optSim.Value()) c.block = true;
  if (optNao.Value()) c.block = false;
  c.days = static_cast<int>(days);
  c.not_at_sight = chkLiberarAV.Value() == 1;
  save_criteria(customer_key(), c);
}

void frmCustomer_Credit_New::Carregar_Status(const std::string& key) {
  cboStatus.Clear();
  for (const Status& s : customer_statuses()) cboStatus.AddItem(s.code + " - " + s.description);
  const std::string status = vb::Trim(customer_status(key));
  for (int i = 0; i < cboStatus.ListCount(); ++i)
    if (vb::Trim(vb::Left(cboStatus.List(i), 2)) == status) {
      cboStatus.SetListIndex(i);
      break;
    }
}

void frmCustomer_Credit_New::cmdAplicar_Click() {
  if (!may_change()) return;
  const std::string key = customer_key();
  if (key.empty()) return;
  if (ui::MsgBox("Confirma alteração de status?", ui::vbYesNo | ui::vbInformation,
                 core::kAppTitle) != ui::vbYes)
    return;
  const std::string status =
      cboStatus.ListIndex() < 0 ? std::string() : vb::Trim(vb::Left(cboStatus.Text(), 2));
  set_customer_status(key, status);
}

}  // namespace finance::credit
