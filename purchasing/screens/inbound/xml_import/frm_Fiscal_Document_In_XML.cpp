/*
 * Runs the window that takes over an electronic invoice: it has a chosen file staged, shows the
 * result and keeps the buttons in step with the grid. Both ways of opening end in Open_File, which
 * clears the form, sends the path through the connector and hands the returned id to
 * Load_Staged_NFe. ide_id_ tells whether something is loaded, and modo_ decides which party key is
 * filled. Mode and origin must be set before a load, since the issuer lookup, the rights and the
 * visible commands depend on them.
 */
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"

#include <filesystem>
#include <initializer_list>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/nfe/inbound_trust.h"
#include "fiscal/nfe_transmission/supplier_trust.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Inter.h"
#include "security/rights/Cls_Security.h"

namespace purchasing::xml_import {
namespace {

using core::kAppTitle;

// The hex digits run blue, green, red, so FF here is the blue part; in the same order 0xC0C0FF is
// the light red of the legend.
constexpr ui::Color kLockedColor = 0xFFDBBF;  // light blue, as the form's labels

}  // namespace

frm_Fiscal_Document_In_XML::frm_Fiscal_Document_In_XML() : ui::Form("frm_Fiscal_Document_In_XML") {
  SetCaption("Importação de Nota fiscal");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  lblLegenda_Vermelho.SetCaption(
      "Vermelho: Produto do XML não está vinculado a nenhum Produto do Sistema. Necessário "
      "vinculá-lo para prosseguir com a importação.");
  lblLegenda_Amarelo.SetCaption(
      "Amarelo: Sistema localizou o produto vinculado automaticamente, mas obriga conferência "
      "para prosseguir com a importação.");
  lblLegenda_Verde.SetCaption("Verde: Produto vinculado e conferido, sem nenhuma pendência.");
  lblLegenda_Vermelho.SetBackColor(0xC0C0FF);  // the colours of the states in the grid
  lblLegenda_Amarelo.SetBackColor(0xC0FFFF);
  lblLegenda_Verde.SetBackColor(0xC0FFC0);
  for (const char* key : {"Verde", "Amarelo", "Vermelho"}) imgList.Add(-1, key, key);
  imgList.SetVisible(false);
  rptItens.SetMultipleSelection(true);
  // Only the mark of a row is ticked by the user; no cell is typed into.
  rptItens.SetAllowEdit(true);
  rptItens.SetShowGroupBox(true);
  // Room for the items of a usual NF-e, however few it holds when the window is sized.
  rptItens.SetMinimumRows(8);
  txtNumero.SetMaxLength(10);
  txtSerie.SetMaxLength(3);
  // An NF-e access key has 44 digits; the 18 below fits a punctuated CNPJ (00.000.000/0000-00) and
  // the 9 a CEP with its hyphen.
  txtChave_Acesso.SetMaxLength(44);
  txtData_Emissao.SetMaxLength(10);
  txtCPF_CNPJ.SetMaxLength(18);
  txtCEP.SetMaxLength(9);
  txtUF.SetMaxLength(2);
  txtEndereco_Numero.SetMaxLength(8);
  txtCodigo_Cadastro.SetMaxLength(10);
  for (ui::TextBox* t :
       {&txtICMS_Valor_Base, &txtICMS_Valor, &txtICMS_Valor_Base_ST, &txtICMS_Valor_ST,
        &txtIPI_Valor, &txtTotal_Produtos, &txtFrete, &txtSeguro, &txtDespesas_Acessorias,
        &txtDescontos, &txtTotal_Nota, &txtII_Valor, &txtCOFINS, &txtPIS})
    t->SetMaxLength(14);

  cmdAbrir.Click = [this] { cmdAbrir_Click(); };
  cmdAbrir_Inter.Click = [this] { cmdAbrir_Inter_Click(); };
  // Both issuer buttons run one handler without an argument, so it cannot tell from the call which
  // was clicked; Find_Issuer_By_Document enables just one of the two.
  cmdFornecedor_0.Click = [this] { cmdFornecedor_Click(); };
  cmdFornecedor_1.Click = [this] { cmdFornecedor_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdImportar.Click = [this] { cmdImportar_Click(); };
  cmdVincular.Click = [this] { cmdVincular_Click(); };
  cmdVincular_Codigo.Click = [this] { cmdVincular_Codigo_Click(); };
  cmdDesvincular.Click = [this] { cmdDesvincular_Click(); };
  cmdConferir_Selecionado.Click = [this] { cmdConferir_Selecionado_Click(); };
  cmdConferir_Todos.Click = [this] { cmdConferir_Todos_Click(); };
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdAplicar_Tipo.Click = [this] { cmdAplicar_Tipo_Click(); };
  cmdMascara_Unidade.Click = [this] { cmdMascara_Unidade_Click(); };
  cmdCadastrar.Click = [this] { cmdCadastrar_Click(); };
  cmdVinvular_Pedido.Click = [this] { cmdVinvular_Pedido_Click(); };
  cmdVinvular_Item_Pedido.Click = [this] { cmdVinvular_Item_Pedido_Click(); };
  cmdCadastrar_Descartavel.Click = [this] { cmdCadastrar_Descartavel_Click(); };
  cmdCadastrar_Automatico.Click = [this] { cmdCadastrar_Automatico_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  // Ticking a row changes the count of marks, on which the item buttons depend.
  rptItens.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) { Refresh_Item_Buttons(); };

  // The two frames are placed here as whole blocks; their own fields are laid out by the separate
  // placements below.
  ui::Placement form(*this);
  form.row()
      .field(cmdAbrir)
      .field(cmdAbrir_Inter)
      .field(panArquivo)
      .row()
      .field("Número:", txtNumero)
      .field("Série:", txtSerie)
      .field("Chave de Acesso:", txtChave_Acesso)
      .row()
      .field("Emissão:", txtData_Emissao)
      .field("Natureza da Operação:", txtNatureza_Operacao)
      .done()
      .wide(fraEmitente)
      .wide(fraTotais)
      .wide(rptItens)
      .field(chkIgnorar_Zeros_Referencia)
      .field(lblLegenda_Vermelho)
      .field(lblLegenda_Amarelo)
      .field(lblLegenda_Verde)
      .buttons({cmdVinvular_Pedido, cmdVinvular_Item_Pedido, cmdMarcar, cmdDesmarcar, cmdRptPreview,
                cmdExportCSV})
      .buttons({cmdVincular, cmdDesvincular, cmdVincular_Codigo, cmdConferir_Selecionado,
                cmdConferir_Todos, cmdMascara_Unidade})
      .buttons({cmdCadastrar, cmdCadastrar_Descartavel, cmdCadastrar_Automatico, cmdAplicar_Tipo,
                cmdImportar, cmdFechar});
  ui::Placement issuer(fraEmitente);
  issuer.row()
      .field("Razão Social:", txtRazao_Social)
      .field("CPF/CNPJ:", txtCPF_CNPJ)
      .field("Cod. Cadastro:", txtCodigo_Cadastro)
      .row()
      .field("Endereço:", txtEndereco)
      .field("Número:", txtEndereco_Numero)
      .field("Bairro:", txtBairro)
      .row()
      .field("CEP:", txtCEP)
      .field("Cidade:", txtCidade)
      .field("UF:", txtUF)
      .done()
      .buttons({cmdFornecedor_0, cmdFornecedor_1});
  ui::Placement totals(fraTotais);
  totals.row()
      .field("Valor Base ICMS:", txtICMS_Valor_Base)
      .field("Valor ICMS:", txtICMS_Valor)
      .field("Valor Base ICMS-ST:", txtICMS_Valor_Base_ST)
      .field("Valor ICMS-ST:", txtICMS_Valor_ST)
      .field("Valor IPI:", txtIPI_Valor)
      .row()
      .field("Total Produtos:", txtTotal_Produtos)
      .field("Frete:", txtFrete)
      .field("Seguro:", txtSeguro)
      .field("Despesas Acessórias:", txtDespesas_Acessorias)
      .field("Descontos:", txtDescontos)
      .row()
      .field("Total da Nota:", txtTotal_Nota)
      .field("Valor II:", txtII_Valor)
      .field("Valor COFINS:", txtCOFINS)
      .field("Valor PIS:", txtPIS);
  // Comes last so that the window starts in the same state as after a reset, with the import and
  // issuer buttons disabled.
  Clear_Form();
}

void frm_Fiscal_Document_In_XML::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Every field shows what the XML holds: none is typed into.
  for (ui::Control* c : Controls())
    if (auto* t = dynamic_cast<ui::TextBox*>(c)) {
      // Text boxes are found by type, so one added to the form later is locked as well without
      // being listed.
      t->SetLocked(true);
      t->SetBackColor(kLockedColor);
    }
}

// Mode 1 is a supplier and 2 a customer. While modo_ is still 0, Find_Issuer_By_Document returns
// without looking anything up, so this has to run before a load.
void frm_Fiscal_Document_In_XML::set_Modo_Emitente(int mode) {
  modo_ = mode;
  if (mode == 1) cmdFornecedor_0.SetCaption("Cadastrar Fornecedor");
  if (mode == 2) cmdFornecedor_0.SetCaption("Cadastrar Cliente");
  // A customer's goods come back without purchase orders.
  if (mode == 2) {
    cmdVinvular_Pedido.SetVisible(false);
    cmdVinvular_Item_Pedido.SetVisible(false);
  }
}

// Origin 1 is the manual document: it works without movement types, orders or the other company's
// database. The same value picks the form whose rights may_import checks and hides the movement
// type column in Format_Converted_Rows.
void frm_Fiscal_Document_In_XML::set_Origem_Importacao(int origin) {
  origem_ = origin;
  if (origin == 1) {
    for (ui::CommandButton* b : {&cmdAplicar_Tipo, &cmdVinvular_Pedido, &cmdVinvular_Item_Pedido})
      b->SetVisible(false);
    cmdAbrir_Inter.SetEnabled(false);
  }
}

std::string frm_Fiscal_Document_In_XML::Retirar_Zeros_Esquerda(std::string& code) {
  return store::strip_leading_zeros(code);
}

// Looks the issuer up by its tax document and sets the key for the current mode. The buttons
// follow the lookup alone: not found allows registering, found allows updating.
void frm_Fiscal_Document_In_XML::Find_Issuer_By_Document(const std::string& document) {
  if (modo_ != 1 && modo_ != 2) return;
  const std::string found =
      store::party_by_document(Session().Connection(), issuer_kind(), vb::Trim(document));
  cmdFornecedor_0.SetEnabled(found.empty());
  cmdFornecedor_1.SetEnabled(!found.empty());
  // A key forced by the caller wins over the one found. With nothing found and a forced key, that
  // key is used although the register button is enabled.
  const std::string& forced = modo_ == 1 ? dist_forcado_ : cust_forcado_;
  (modo_ == 1 ? dist_pkey_ : cust_pkey_) = forced.empty() ? found : forced;
}

// Drops the loaded invoice and its results, but keeps what the caller set: mode, origin, branch
// and forced keys.
void frm_Fiscal_Document_In_XML::Clear_Form() {
  cmdImportar.SetEnabled(false);
  ide_id_.clear();
  dist_pkey_.clear();
  cust_pkey_.clear();
  cmdFornecedor_0.SetEnabled(false);
  cmdFornecedor_1.SetEnabled(false);
  for (ui::Control* c : Controls())
    if (auto* t = dynamic_cast<ui::TextBox*>(c)) t->SetText("");
  rptItens.Records().DeleteAll();
  rptItens.FooterRecords().DeleteAll();
  // Has to come before the button refresh, which counts marks over the displayed rows and not over
  // the records.
  rptItens.Populate();
  Refresh_Item_Buttons();
}

int frm_Fiscal_Document_In_XML::Count_Marked_Items() {
  int n = 0;
  for (ui::ReportRecord* r : item_records())
    if (r->Item(col::S).Checked()) ++n;
  return n;
}

// Marks switch between two ways of working: with none, the six single-item commands are enabled;
// with one or more, only the movement type command is. Buttons not named here keep their state.
void frm_Fiscal_Document_In_XML::Refresh_Item_Buttons() {
  const bool none = Count_Marked_Items() == 0;
  for (ui::CommandButton* b : {&cmdVincular, &cmdDesvincular, &cmdConferir_Selecionado,
                               &cmdMascara_Unidade, &cmdCadastrar, &cmdCadastrar_Descartavel})
    b->SetEnabled(none);
  cmdAplicar_Tipo.SetEnabled(!none);
}

void frm_Fiscal_Document_In_XML::Format_Converted_Rows() {
  for (ui::ReportRecord* r : item_records()) {
    // A factor of exactly 1 means not converted. Bold is written in both cases, so a row whose
    // factor goes from 12 back to 1 loses it.
    const bool converted = r->Item(col::Fator_Conversao).Value().to_double() != 1.0;
    for (int c : {col::UN, col::Qtde, col::Unitario}) r->Item(c).SetBold(converted);
  }
  // The count is tested first because the columns may not be set up yet, and the result of Find is
  // used without a null check.
  if (origem_ == 1 && rptItens.Columns().Count() > col::Tipo_Movimento)
    rptItens.Columns().Find(col::Tipo_Movimento)->SetVisible(false);
  rptItens.Populate();
}

// Walks the displayed rows so that the order follows the screen. The pointers belong to the grid:
// do not keep them across Clear_Form, which deletes the records.
std::vector<ui::ReportRecord*> frm_Fiscal_Document_In_XML::item_records() {
  std::vector<ui::ReportRecord*> out;
  const ui::ReportRows& rows = rptItens.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRow& row = rows.Row(i);
    if (!row.GroupRow() && row.Record()) out.push_back(row.Record());
  }
  return out;
}

// Looks at the first selected row only. If that is a group row the answer is null, even when item
// rows are selected after it.
ui::ReportRecord* frm_Fiscal_Document_In_XML::current_item() {
  ui::ReportSelectedRows& selected = rptItens.SelectedRows();
  if (selected.Count() == 0) return nullptr;
  ui::ReportRow& row = selected.Row(0);
  if (row.GroupRow() || !row.Record()) return nullptr;
  if (vb::Trim(row.Record()->Item(col::Codigo_Forn).Value().text_or_empty()).empty())
    return nullptr;
  return row.Record();
}

// 0 stands for nothing loaded. std::stoll throws on text that is not a number, so ide_id_ must be
// empty or numeric; Open_File passes on digits only.
std::int64_t frm_Fiscal_Document_In_XML::staged_id() const {
  return ide_id_.empty() ? 0 : std::stoll(ide_id_);
}

// The staged id and party keys keep their values, so after a close only Success() tells the caller
// not to use them.
void frm_Fiscal_Document_In_XML::cmdFechar_Click() {
  success_ = false;
  Hide();
}

void frm_Fiscal_Document_In_XML::cmdAbrir_Click() {
  CommonDialog.SetFilter("Arquivos XML de NF-e (*.xml)|*.xml");
  CommonDialog.SetDialogTitle("Selecione a Nota Eletrônica correspondente...");
  CommonDialog.SetFileName("");
  if (!CommonDialog.ShowOpen()) return;
  std::string path = CommonDialog.FileName();
  if (path.empty()) return;
  std::string name = std::filesystem::path(path).filename().string();
  // Path and name get the same ending, compared without regard to case: "nota" becomes "nota.xml",
  // "NOTA.XML" stays, and "nota.txt" becomes "nota.txt.xml".
  for (std::string* s : {&path, &name})
    if (vb::UCase(vb::Right(*s, 4)) != ".XML") *s += ".xml";
  Open_File(path, name);
}

// Returns true only when the invoice was staged and loaded. Every other way out returns false,
// after a message except when the path is not a regular file or the load itself gives up.
bool frm_Fiscal_Document_In_XML::Open_File(const std::string& path, const std::string& name) {
  panArquivo.SetCaption(path);
  panArquivo.SetTag(name);
  Marn_Generic::BusyWork work("Importanto arquivo XML...");
  // Clearing before the checks means that a failed opening leaves an empty form, not the previous
  // invoice under the new file's name.
  Clear_Form();
  std::error_code ec;
  // The overload with an error code reports an unreachable path as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // Without the trusted roots the signer's chain cannot be proven: the user decides.
  std::string unchecked;
  if (!fiscal::nfe_transmission::trusted_roots_installed(Session().Connection())) {
    // The busy work is ended before each message here. After a yes it is ended again further down,
    // so end() has to bear a second call.
    work.end();
    if (ui::MsgBox("Os certificados raiz da ICP-Brasil não estão instalados (configuração \"" +
                       std::string(fiscal::nfe::kTrustedRootsSetting) +
                       "\"): a cadeia de certificação da assinatura do XML não pode ser "
                       "verificada.\r\n\r\nDeseja importar o arquivo mesmo assim?",
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes)
      return false;
    // Reached only after the user's yes, and sent along with the message, so the connector is told
    // that the chain was not verified.
    unchecked = "CADEIA_NAO_VERIFICADA";
  }
  Cls_Interop interop;
  std::string msg_id, error;
  const bool ok = interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::IMPORTAR_XML,
                                       msg_id, unchecked, path, error, Session().BranchCode, true);
  if (ok) {
    const std::string id = vb::Trim(interop.Get_Simple_Response(msg_id));
    // The reply must be a plain staged id: "123" passes, while an empty reply, "12a" or "-5"
    // counts as a failed import.
    bool number = !id.empty();
    for (char c : id) number = number && c >= '0' && c <= '9';
    if (!number) {
      work.end();
      ui::MsgBox(
          "Falha de Comunicação\r\nO Módulo VoqConector respondeu à mensagem enviada, porém "
          "não conseguiu importar o arquivo XML!",
          ui::vbCritical);
      return false;
    }
    work.end();
    Load_Staged_NFe(id);
    // The load returns nothing, so its outcome is read from ide_id_, which Clear_Form emptied
    // above.
    return !ide_id_.empty();
  }
  work.end();
  // An error text means that the connector answered with a failure, shown in a read-only memo; a
  // blank one is reported as no answer.
  if (!vb::Trim(error).empty()) {
    frmMemo memo;
    memo.SetCaption("O Módulo VoqConector retornou o erro abaixo:");
    memo.txtMemo.SetText(error);
    memo.txtMemo.SetLocked(true);
    memo.cmdSave.SetVisible(false);
    memo.ShowModal();
    memo.Unload();
    return false;
  }
  ui::MsgBox("Falha de Comunicação\r\nO Módulo VoqConector não respondeu à mensagem enviada!",
             ui::vbCritical);
  return false;
}

void frm_Fiscal_Document_In_XML::cmdAbrir_Inter_Click() {
  // Another company's database is read only for a user who may enter the document.
  if (origem_ == 1 || !may_import()) return;
  // Unloading first gives a fresh dialog, without the result or path of an earlier use.
  Forms().unload<frm_Fiscal_Document_In_XML_Inter>();
  auto& dialog = Forms().get<frm_Fiscal_Document_In_XML_Inter>();
  dialog.ShowModal();
  const bool written = dialog.Success();
  // The strings are copied because the dialog is unloaded before they are used.
  const std::string path = dialog.XML(), name = dialog.XML_Nome();
  Forms().unload<frm_Fiscal_Document_In_XML_Inter>();
  // Linking by equal codes needs the item rows, so it runs only when the file was written and then
  // loaded.
  if (written && Open_File(path, name)) Link_By_Equal_Code(false);
}

// The right to insert or to edit is enough, so a user who may only edit passes. The refusal
// message is shown here, and callers just return on false.
bool frm_Fiscal_Document_In_XML::may_import() {
  const char* form = origem_ == 1 ? "frmManual_Document" : "frm_Fiscal_Document_In";
  Cls_Security security;
  const security::FormRights rights = security.rights_on_form(form, Session().UserKey);
  if (rights.Inclusao || rights.Edicao) return true;
  ui::MsgBox(
      "Acesso Negado. Seu perfil de usuário não permite incluir ou alterar notas fiscais, "
      "o que a importação do XML e a vinculação de produtos exigem.",
      ui::vbExclamation, kAppTitle);
  return false;
}

}  // namespace purchasing::xml_import
