/*
 * Shows one branch's NF-e settings in a tabbed window and writes them back. Choosing a branch runs
 * load_branch(), which fills the controls from that branch's settings; the module path and the
 * time zone are read once in Form_Load and are stored without a branch. cmdSave_Click validates
 * first and then writes the controls, the passwords and the token through the secret store. The
 * certificate, status and mail test buttons store what their request needs before sending it, so
 * those values stay saved even if the window is then closed without saving.
 */
#include "fiscal/screens/nfe_config/frmNFE_Config.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/clock/mod_timezone.h"
#include "core/data/marn_generic_sql.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe_config/nfe_config_store.h"
#include "fiscal/screens/nfe_config/frmNFe_WebServices.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "platform/vb/variant.h"
#include "security/rights/Cls_Security.h"
#include "security/secrets/secret_setting.h"

namespace fiscal {
namespace {

constexpr const char* kModule = "VoqMarn";
constexpr const char* kModuleFile = "voqmarn_nfe.exe";
// Severities given to Cls_Security with each pending issue. In Validar_Parametros the UniNFE
// folder is the one releasable issue; the others are blocking.
constexpr int kReleasable = 1, kBlocking = 2;

// Descriptions written with each key.
struct KeyText {
  const char* key;
  const char* description;
};
constexpr KeyText kDescriptions[] = {
    {"NFE_MODULE", "Caminho do módulo VoqMarn 5.0 NF-e"},
    {"NFE_CERT_NAME", "Nome do Certificado Digital usado nas Assinaturas"},
    {"NFE_MODO_OPERACAO", "Modo Atual de Operação da NF-e: 1-Produção; 2-Homologação"},
    {"NFE_XML_VERSAO", "Versão do XML gerado para a NF-e"},
    {"NFE_TRANSMISSOR", "Transmissor do XML da NF-e"},
    {"NFE_UNINFE_PATH", "Pasta base do Projeto Open Source UniNFE:"},
    {"NFE_CODE_MASK", "Habilita o uso de Máscara de Código na impressão da NF-e"},
    {"NFE_DESC_MASK", "Habilita o uso de Máscara de Descrição na impressão da NF-e"},
    {"NFE_PEDIDO_CLIENTE", "Habilita a exibição do Pedido do Cliente nos itens da NF-e"},
    {"NFE_PEDIDO_CLIENTE_CORPO",
     "Habilita a exibição do Pedido do Cliente nos Dados Adicionais da NF-e"},
    {"NFE_NOSSO_PEDIDO_CORPO",
     "Habilita a exibição do campo Nosso Pedido nos Dados Adicionais da NF-e"},
    {"NFE_VENDEDOR_CORPO", "Habilita a impressão do vendedor nos dados adicionais da DANFE"},
    {"NFE_CONTATO_CLIENTE_CORPO",
     "Habilita a impressão do contato do cliente (o primeiro de seus contatos) nos dados "
     "adicionais da DANFE"},
    {"NFE_PED_CLI_ANFAVEA",
     "Padrão no XML: <infAdProd>|2600213097|002|<infAdProd>, onde 2600213097 é o número do "
     "pedido e 002 é o item do pedido."},
    {"NFE_INFO_LOTE", "Habilita o destaque da informação de LOTE na TAG <infAdProd>"},
    {"NFE_SEND_MAIL",
     "Habilita o envio automárico de e-mail contendo nf-e para o seu destinatário."},
    {"NFSE_SEND_MAIL",
     "Habilita o envio automárico de e-mail contendo nfs-e para o seu destinatário."},
    {"NFE_SEND_MAIL_SSL", "Habilita a criptografia SSL no envio de e-mail."},
    {"NFE_SEND_MAIL_STARTTLS", "Habilita O StartTLS no envio de e-mail."},
    {"NFE_SEND_MAIL_CDO", "INDICA SE E-MAIL É ENVIADO VIA CDO OU SYSTEM.NET.MAIL."},
    {"NFE_MAIL_SMTP", "Endereço do Host SMTP para envio de e-mail contendo a nf-e."},
    {"NFE_MAIL_User", "Usuário de Logon no Host para envo de e-mail contendo a nf-e."},
    {"NFE_MAIL_Pass", "Senha de Logon no Host para envo de e-mail contendo a nf-e."},
    {"NFE_MAIL_From", "Endereço de e-mail \"De:\" para envo de e-mail contendo a nf-e."},
    {"NFE_MAIL_Cco", "Endereço de e-mail \"Cco:\" para envo de e-mail contendo a nf-e."},
    {"NFE_MAIL_Cco2", "Segundo Endereço de e-mail \"Cco:\" para envo de e-mail contendo a nf-e."},
    {"NFE_SEND_MAIL_SMTP_PORT", "INDICA A PORTA UTILIZADA PARA CONEXÃO SMTP"},
    {"NFE_SEND_MAIL_DANFE", "Habilita envio por e-mail do Danfe em PDF junto com XML da NF-e"},
    {"NFE_TIME_ZONE", "Time-Zone para horário na NF-e"},
    {"NFE_CERT_A1_ARQUIVO", "Arquivo do certificado digital A1 (PKCS#12, .pfx) da filial"},
    {"NFE_CERT_A1_SENHA", "Senha do certificado digital A1 (guardada cifrada)"},
    {"NFE_CSC_ID", "Identificador do CSC da NFC-e (código de segurança do contribuinte)"},
    {"NFE_CSC_TOKEN", "CSC da NFC-e (guardado cifrado)"},
    {"NFE_WS_CA_ARQUIVO",
     "Arquivo das autoridades certificadoras dos servidores da SEFAZ (vazio: as do sistema)"},
    {"NFE_WS_TIMEOUT", "Tempo máximo de espera pela resposta da SEFAZ (segundos)"},
    {"NFE_ENVIO_SINCRONO", "Envio da NF-e com resposta síncrona (1 = sim, 0 = por recibo)"},
    {"NFE_TIME_DIF_SERVIDOR",
     "Diferença de fuso (em horas) entre o local do servidor e o local da filial"},
};

// Exact, case-sensitive match. A key missing from the table gives an empty text and no error, so a
// new setting needs its row above to be saved with a description.
std::string description(std::string_view key) {
  for (const KeyText& k : kDescriptions)
    if (key == k.key) return k.description;
  return {};
}

// A number as the window shows it: no trailing zeros, the regional decimal mark.
std::string number_text(double value) {
  std::string text = fmt::format("{}", value);
  // Minus zero does occur: optTZ_Padrao_Click negates the bias, and a workstation on UTC gives -(0
  // / 60.0).
  if (text == "-0") text = "0";
  const auto dot = text.find('.');
  // With a comma as regional mark, -3.5 becomes -3,5.
  if (dot != std::string::npos) text.replace(dot, 1, Marn_Generic::DecimalSeparator());
  return text;
}

// Callers append a file name directly, so /opt/nfe becomes /opt/nfe/. Either kind of slash counts
// as an ending, and an empty text stays empty instead of turning into the root folder.
std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// A cancelled dialog and an empty answer both give no value, so callers have one case to test
// before they leave their field alone.
std::optional<std::string> choose_folder(const std::string& title) {
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = title;
  std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (!chosen || chosen->empty()) return std::nullopt;
  return with_slash(*chosen);
}

}  // namespace

// Sets captions, masks and length limits, connects the handlers and lays the controls out last.
// Settings are not read here; that waits for Form_Load.
frmNFE_Config::frmNFE_Config() : ui::Form("frmNFE_Config") {
  SetCaption(" Nota Fiscal Eletrônica - Configurações");
  tabConfig.SetTabCaption(0, "Configuração");
  tabConfig.SetTabCaption(1, "Opções");
  tabConfig.SetTabCaption(2, "Configuração de E-Mail");
  tabConfig.SetTabCaption(3, "Certificado e SEFAZ");
  chkMascaraCodigo.SetCaption("Habilitar impressão da Máscara de Código na NF-e");
  chkMascaraDescricao.SetCaption("Habilitar impressão da Máscara de Descrição na NF-e");
  chkPedidoCliente.SetCaption(
      "Habilitar impressão do Pedido do Cliente no Item da NF-e (O campo\"Ped. Cliente\" dos "
      "Itens da Nota serão impressos nos Itens da NF-e)");
  chkPedidoCliente_Corpo.SetCaption(
      "Habilitar impressão do Pedido do Cliente nos Dados Adicionais da NF-e (O conteúdo do "
      "campo \"Pedido Cliente\" da Nota Fiscal será impresso na NF-e, e não o campo similar que "
      "existe nos Itens da Nota)");
  chkNossoPedido_Corpo.SetCaption(
      "Habilitar impressão do campo \"Nosso Pedido\"  nos Dados Adicionais da NF-e (O conteúdo "
      "do campo \"Nosso Pedido\" será impresso na NF-e, independente de quais Pedidos de Venda "
      "de fato geraram a nota no sistema, ou se foi inclusa manualmente.)");
  chk_NFE_VENDEDOR_CORPO.SetCaption(
      "Habilitar impressão do Vendedor nos dados adicionais do DANFE (não constará no XML da "
      "NF-e)");
  chk_NFE_CONTATO_CLIENTE_CORPO.SetCaption(
      "Habilitar impressão do contato do cliente (será pego o primeiro da relação de contatos, "
      "caso haja mais de um ) nos dados adicionais do DANFE (não constará no XML da NF-e)");
  chkANFAVEA.SetCaption(
      "Ao destacar o [Pedido do Cliente] e [N° Item no Pedido Compra] na TAG <infAdProd> do XML, "
      "utilizar padão ANFAVEA. Ex: <infAdProd>|2600213097|002|<infAdProd>, onde 2600213097 é o "
      "número do pedido e 002 é o item do pedido.");
  chkLotes.SetCaption(
      "Habilitar impressão dos LOTES na tag <infAdProd> do XML quando o item possuir atribuição "
      "formal de lotes em movimento de estoque.");
  lblFuso.SetCaption(
      "Caso exista diferença de fuso horário entre o local onde o servidor está alocado e a hora "
      "local da filial, especifique um número positivo ou negativo que permita ao sistema "
      "corrigir o horário antes de transmitir os eventos da NF-e.");
  txtMail_Pass.SetPasswordChar("*");
  txtA1_Senha.SetPasswordChar("*");
  txtCSC_Token.SetPasswordChar("*");
  txtA1_Arquivo.SetMaxLength(255);
  txtA1_Senha.SetMaxLength(64);
  txtCSC_Id.SetMaxLength(6);
  txtCSC_Token.SetMaxLength(36);
  // Three characters are enough for the upper limit of 600 seconds that Validar_Parametros
  // accepts.
  txtWS_Timeout.SetMaxLength(3);
  txtWS_CA.SetMaxLength(255);
  txtNFe_Path.SetMaxLength(255);
  txtUninfe.SetMaxLength(255);
  txtTime_Zone.SetMaxLength(6);
  txtDiferenca_Servidor.SetMaxLength(6);
  // The highest TCP port, 65535, has five digits.
  txtNFE_SMTP_PORT.SetMaxLength(5);
  // Present on the form, not available to the user.
  for (ui::OptionButton* o : {&optSistemaFisco, &optXML_110, &optXML_200}) o->SetEnabled(false);

  cboSite.Click = [this] { cboSite_Click(); };
  optTZ_Padrao.Click = [this] { optTZ_Padrao_Click(); };
  optTZ_Especifico.Click = [this] { optTZ_Especifico_Click(); };
  cmdNFE_Browse.Click = [this] { cmdNFE_Browse_Click(); };
  PushButton1.Click = [this] { PushButton1_Click(); };
  cmdGet_Cert.Click = [this] { cmdGet_Cert_Click(); };
  cmdMail_Test.Click = [this] { cmdMail_Test_Click(); };
  cmdA1_Browse.Click = [this] { cmdA1_Browse_Click(); };
  cmdStatus.Click = [this] { cmdStatus_Click(); };
  cmdEnderecos.Click = [this] { cmdEnderecos_Click(); };
  cmdFoto_Abrir.Click = [this] { cmdFoto_Abrir_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
  layout();
}

// Builds from the inside out: the small frames receive their fields, the tabs receive the frames,
// and the form receives the tabs. The tab numbers 0 to 3 must agree with the captions set in the
// constructor.
void frmNFE_Config::layout() {
  ui::Placement(fraModulo).row().field(txtNFe_Path).field(cmdNFE_Browse);
  ui::Placement(fraTime_Zone).row().field(optTZ_Padrao).field(optTZ_Especifico).field(txtTime_Zone);
  ui::Placement(fraCertificado).row().field(txtCertificado).field(cmdGet_Cert);
  ui::Placement(fraModo).row().field(optModo_Producao).field(optModo_Homologacao);
  ui::Placement(fraTransmissor).row().field(optSistemaUninfe).field(optSistemaFisco);
  ui::Placement(fraXML)
      .row()
      .field(optXML_110)
      .field(optXML_200)
      .field(optXML_310)
      .field(optXML_400);
  ui::Placement(fraUninfe).row().field(txtUninfe).field(PushButton1);
  ui::Placement(fraFuso).field("Diferença, em horas:", txtDiferenca_Servidor).wide(lblFuso);
  ui::Placement(tabConfig, 0)
      .wide(fraTime_Zone)
      .wide(fraCertificado)
      .row()
      .field(fraModo)
      .field(fraTransmissor)
      .field(fraXML)
      .done()
      .wide(fraUninfe)
      .wide(fraFuso);
  ui::Placement(tabConfig, 1)
      .wide(chkMascaraCodigo)
      .wide(chkMascaraDescricao)
      .wide(chkPedidoCliente)
      .wide(chkPedidoCliente_Corpo)
      .wide(chkNossoPedido_Corpo)
      .wide(chk_NFE_VENDEDOR_CORPO)
      .wide(chk_NFE_CONTATO_CLIENTE_CORPO)
      .wide(chkANFAVEA)
      .wide(chkLotes)
      .wide(lblLogo)
      .row()
      .field(imgLogo)
      .field(cmdFoto_Abrir)
      .field(lblFoto_Dimensao);
  ui::Placement(fraServidor)
      .row()
      .field("Servidor SMTP:", txtMail_SMTP)
      .field("Porta SMTP:", txtNFE_SMTP_PORT)
      .done()
      .row()
      .field("Usuário:", txtMail_User)
      .field("Senha:", txtMail_Pass)
      .done()
      .row()
      .field(chkNFE_SEND_MAIL_SSL)
      .field(chkNFE_SEND_MAIL_STARTTLS);
  ui::Placement(fraMensagem)
      .field("E-Mail De:", txtMail_From)
      .field("Cco 1:", txtMail_Cco)
      .field("Cco 2:", txtMail_Cco2);
  ui::Placement(tabConfig, 2)
      .wide(fraServidor)
      .wide(chkNFE_Mail)
      .wide(fraMensagem)
      .wide(chkNFE_SEND_MAIL_CDO)
      .wide(chkNFE_SEND_MAIL_DANFE)
      .wide(chkNFSE_Mail)
      .field(cmdMail_Test);
  ui::Placement(fraA1)
      .row()
      .field("Arquivo:", txtA1_Arquivo)
      .field(cmdA1_Browse)
      .done()
      .field("Senha:", txtA1_Senha);
  ui::Placement(fraCSC).row().field("Identificador:", txtCSC_Id).field("CSC:", txtCSC_Token);
  ui::Placement(fraSefaz)
      .field("Espera pela resposta (segundos):", txtWS_Timeout)
      .wide(chkEnvio_Sincrono)
      .field("Autoridades certificadoras da SEFAZ (vazio: as do sistema):", txtWS_CA);
  ui::Placement(tabConfig, 3)
      .wide(fraA1)
      .wide(fraCSC)
      .wide(fraSefaz)
      .row()
      .field(cmdStatus)
      .field(cmdEnderecos);
  ui::Placement(*this)
      .field("Filial:", cboSite)
      .wide(fraModulo)
      .wide(tabConfig)
      .buttons({cmdSave, cmdFechar});
}

int frmNFE_Config::dialog(const std::string& instruction, const std::string& content, int buttons,
                          int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", Voq_Proc::kMessageTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

// Blank error text means the module kept silent; anything else is shown as its reason. The text is
// trimmed first so that mere spaces do not count as a reason.
void frmNFE_Config::communication_failure(const std::string& error) {
  // A module that answered with its reason is not said to have kept silent.
  const std::string reason = vb::Trim(error);
  dialog("Falha de Comunicação",
         reason.empty() ? std::string("O Módulo VoqMarn 5.0 NF-e não respondeu à mensagem enviada!")
                        : "O Módulo VoqMarn 5.0 NF-e não conseguiu executar a mensagem devido ao "
                          "erro abaixo:\r\n\r\n" +
                              reason,
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
}

// Tests just that a path is shown, not that the file exists. It gives the warning itself, so
// callers simply return on false.
bool frmNFE_Config::module_installed() {
  if (!vb::Trim(txtNFe_Path.Text()).empty()) return true;
  dialog("Módulo Não Instalado!",
         "O Módulo VoqMarn 5.0 - NF-e não foi instalado, impedindo a parametrização",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  return false;
}

void frmNFE_Config::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Without a module named, the NF-e module installed with the program.
  txtNFe_Path.SetText(Cls_Interop().ProgramFor(Cls_Interop::kModuloNFe, "").string());
  for (const nfe_config::Branch& b : nfe_config::branches()) {
    cboSite.AddItem(b.caption);
    // The caption is what the user sees; the code kept as the item's key is what selected_branch()
    // returns and what settings are stored under.
    cboSite.SetItemKey(cboSite.NewIndex(), b.code);
  }
  // With no branches the list keeps no selection, and selected_branch() then gives an empty code.
  if (cboSite.ListCount() > 0) cboSite.SetListIndex(0);
  // Read without a branch, as cmdSave_Click stores it with an empty site.
  const std::string zone = vb::Trim(Marn_Generic::GetSetting("NFE_TIME_ZONE"));
  // Only a negative number counts as a zone typed by hand: -4 selects the specific option, while
  // an empty, non-numeric, zero or positive value falls back to the workstation's zone.
  if (!zone.empty() && vb::IsNumeric(vb::Variant(zone)) && vb::Val(zone) < 0) {
    optTZ_Especifico.SetValue(true);
    // Set after the option, because optTZ_Especifico_Click writes its own suggestion into the same
    // box and would otherwise replace the saved zone.
    txtTime_Zone.SetText(zone);
  } else {
    optTZ_Padrao.SetValue(true);
    // Called directly so that the offset and the locked box are right even if setting the option
    // does not raise Click; running it twice gives the same result.
    optTZ_Padrao_Click();
  }
}

void frmNFE_Config::Form_Unload(int& Cancel) {
  (void)Cancel;
  // The temporary copy of the logo on show must not outlive the window.
  drop_shown_logo();
}

std::string frmNFE_Config::selected_branch() const {
  // The index is negative when nothing is selected, and asking for an item key at that index has
  // to be avoided.
  const int index = cboSite.ListIndex();
  return index < 0 ? std::string() : cboSite.ItemKey(index);
}

void frmNFE_Config::cboSite_Click() { load_branch(selected_branch()); }

// Replaces what the controls show with the branch's stored values, so edits not yet saved for the
// previous branch are lost. The module path and the time zone do not belong to a branch and are
// left alone.
void frmNFE_Config::load_branch(const std::string& branch) {
  auto get = [&](const char* key) { return Marn_Generic::GetSetting(key, nullptr, branch); };
  txtCertificado.SetText(get("NFE_CERT_NAME"));
  (get("NFE_TRANSMISSOR") == "UNINFE" ? optSistemaUninfe : optSistemaFisco).SetValue(true);
  // The documents go to production only on "1"; any other value, or a branch without its own
  // row, sends them in homologation, so that is the option shown.
  (get("NFE_MODO_OPERACAO") == "1" ? optModo_Producao : optModo_Homologacao).SetValue(true);
  (get("NFE_XML_VERSAO") == "310" ? optXML_310 : optXML_400).SetValue(true);
  txtUninfe.SetText(get("NFE_UNINFE_PATH"));
  // Each box is paired with the key that cmdSave_Click writes from the same box; a new option has
  // to be added in both places, and in the descriptions.
  const std::pair<ui::CheckBox*, const char*> boxes[] = {
      {&chkMascaraCodigo, "NFE_CODE_MASK"},
      {&chkMascaraDescricao, "NFE_DESC_MASK"},
      {&chkPedidoCliente, "NFE_PEDIDO_CLIENTE"},
      {&chkPedidoCliente_Corpo, "NFE_PEDIDO_CLIENTE_CORPO"},
      {&chkNossoPedido_Corpo, "NFE_NOSSO_PEDIDO_CORPO"},
      {&chk_NFE_VENDEDOR_CORPO, "NFE_VENDEDOR_CORPO"},
      {&chk_NFE_CONTATO_CLIENTE_CORPO, "NFE_CONTATO_CLIENTE_CORPO"},
      {&chkANFAVEA, "NFE_PED_CLI_ANFAVEA"},
      {&chkLotes, "NFE_INFO_LOTE"},
      {&chkNFE_Mail, "NFE_SEND_MAIL"},
      {&chkNFSE_Mail, "NFSE_SEND_MAIL"},
      {&chkNFE_SEND_MAIL_SSL, "NFE_SEND_MAIL_SSL"},
      {&chkNFE_SEND_MAIL_STARTTLS, "NFE_SEND_MAIL_STARTTLS"},
      {&chkNFE_SEND_MAIL_CDO, "NFE_SEND_MAIL_CDO"},
      {&chkNFE_SEND_MAIL_DANFE, "NFE_SEND_MAIL_DANFE"},
  };
  // Just the value 1 ticks a box: an empty setting, 0, 2 or plain text leaves it clear.
  for (const auto& [box, key] : boxes) box->SetValue(vb::Val(get(key)) == 1 ? 1 : 0);
  txtMail_SMTP.SetText(get("NFE_MAIL_SMTP"));
  txtMail_User.SetText(get("NFE_MAIL_User"));
  // Written with SaveSecretSetting, so it has to be read with the matching call and not with the
  // get above.
  txtMail_Pass.SetText(security::GetSecretSetting(Session().Connection(), "NFE_MAIL_Pass", branch));
  txtMail_From.SetText(get("NFE_MAIL_From"));
  txtMail_Cco.SetText(get("NFE_MAIL_Cco"));
  txtMail_Cco2.SetText(get("NFE_MAIL_Cco2"));
  txtNFE_SMTP_PORT.SetText(get("NFE_SEND_MAIL_SMTP_PORT"));
  txtA1_Arquivo.SetText(get("NFE_CERT_A1_ARQUIVO"));
  txtA1_Senha.SetText(
      security::GetSecretSetting(Session().Connection(), "NFE_CERT_A1_SENHA", branch));
  txtCSC_Id.SetText(get("NFE_CSC_ID"));
  txtCSC_Token.SetText(security::GetSecretSetting(Session().Connection(), "NFE_CSC_TOKEN", branch));
  const std::string timeout = vb::Trim(get("NFE_WS_TIMEOUT"));
  // A branch without a value shows 60, and the next save stores that 60 as its own setting.
  txtWS_Timeout.SetText(timeout.empty() ? "60" : timeout);
  // On unless the setting is exactly 0, so a branch that has never been saved shows synchronous
  // sending ticked, contrary to the boxes above.
  chkEnvio_Sincrono.SetValue(get("NFE_ENVIO_SINCRONO") == "0" ? 0 : 1);
  txtWS_CA.SetText(get("NFE_WS_CA_ARQUIVO"));
  // Val takes only a dot as decimal mark, hence the pass through SqlNumber before it; number_text
  // then puts the regional mark back. An empty setting shows as 0.
  txtDiferenca_Servidor.SetText(
      number_text(vb::Val(Marn_Generic::SqlNumber(db::Value(get("NFE_TIME_DIF_SERVIDOR")), 2))));
  load_logo(branch);
}

// Deletes only a copy that load_logo made and recorded. A picture picked by the user is held in
// pending_logo_ and is never removed from here.
void frmNFE_Config::drop_shown_logo() {
  if (shown_logo_.empty()) return;
  std::error_code ec;
  // The error code keeps a failed delete from throwing while the form unloads or changes branch;
  // the path is forgotten either way.
  std::filesystem::remove(shown_logo_, ec);
  shown_logo_.clear();
}

// The stored logo is copied to a temporary file while it is on show: the picture controls
// show files. A logo that cannot be read leaves the picture as it was.
void frmNFE_Config::load_logo(const std::string& branch) {
  // A new guid for each load keeps the name apart from the copy still on show and from other
  // windows' files.
  const std::string path = mod_API::GetTempFolder() + nfe_config::new_guid() + ".tmp";
  if (!nfe_config::load_logo(branch, path)) {
    std::error_code ec;
    // A load that returned false may still have left a file behind. The picture is then emptied
    // before the previous copy is deleted.
    std::filesystem::remove(path, ec);
    imgLogo.SetPicture("");
    drop_shown_logo();
    return;
  }
  // The file was written but is not a readable picture. The new copy goes, while shown_logo_ is
  // kept because its picture is still on screen.
  if (!pictures::read_picture_size(path)) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return;
  }
  imgLogo.SetPicture(path);
  // The order matters: the control gets the new picture before the old file is deleted, and the
  // new path is recorded afterwards, since recording it first would make this call delete the file
  // just shown.
  drop_shown_logo();
  shown_logo_ = path;
}

void frmNFE_Config::optTZ_Padrao_Click() {
  // The bias is in minutes and counts the opposite way from the UTC offset: 180 gives -3. Dividing
  // by 60.0 keeps half hours, so 210 gives -3.5.
  txtTime_Zone.SetText(number_text(-(mod_TimeZone::GetTimeZoneBias() / 60.0)));
  txtTime_Zone.SetEnabled(false);
}

void frmNFE_Config::optTZ_Especifico_Click() {
  // Offers a starting value one hour ahead of the workstation's zone, -2 for a bias of 180, and
  // opens the box for typing.
  txtTime_Zone.SetText(number_text(1 - (mod_TimeZone::GetTimeZoneBias() / 60.0)));
  txtTime_Zone.SetEnabled(true);
}

void frmNFE_Config::cmdNFE_Browse_Click() {
  const std::optional<std::string> folder =
      choose_folder("Informe o caminho do módulo VoqMarn 5.0 NF-e (voqmarn_nfe.exe):");
  if (!folder) return;
  // choose_folder ends the folder with a slash, so the file name can be appended as it is.
  const std::string path = *folder + kModuleFile;
  // A folder without the module is refused before the text box is touched, so the earlier path
  // stays.
  if (!std::filesystem::exists(path)) {
    dialog("Módulo não Encontrado!",
           "O módulo VoqMarn 5.0 - NF-e (voqmarn_nfe.exe) não foi localizado na pasta "
           "especificada (" +
               *folder + ").",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  // Kept as found: on a case-sensitive file system an upper-cased path names no file.
  txtNFe_Path.SetText(path);
  // At this point the path is just in the text box. save_module_path stores it, either on saving
  // or before one of the requests to the module.
  dialog("Módulo Registrado!", "O módulo VoqMarn 5.0 - NF-e foi registrado com sucesso.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
}

void frmNFE_Config::PushButton1_Click() {
  const std::optional<std::string> folder =
      choose_folder("Pasta base do Projeto Open Source UniNFE:");
  if (folder) txtUninfe.SetText(*folder);
}

// No branch is passed, so one path serves the whole installation, whichever branch is selected.
void frmNFE_Config::save_module_path() {
  Marn_Generic::SaveSetting("NFE_MODULE", "S", txtNFe_Path.Text(), description("NFE_MODULE"),
                            kModule);
}

void frmNFE_Config::cmdGet_Cert_Click() {
  if (!module_installed()) return;
  save_module_path();
  Cls_Interop interop;
  std::string id, error;
  // The call fills in id, which afterwards finds the answer belonging to this message; error is
  // filled for the failure case.
  if (!interop.Send_Message(Cls_Interop::kModuloNFe, interop_subjects::GET_CERTIFICATE_NAME, id, "",
                            "", error, selected_branch(), true)) {
    communication_failure(error);
    return;
  }
  // The name is shown but not stored yet; cmdSave_Click writes NFE_CERT_NAME.
  txtCertificado.SetText(interop.Get_Simple_Response(id));
}

// Shared by saving and by the mail test. The port and the encryption boxes are not in this list;
// cmdSave_Click writes them itself.
void frmNFE_Config::save_mail_keys(const std::string& branch) {
  const std::pair<const char*, ui::TextBox*> fields[] = {
      {"NFE_MAIL_SMTP", &txtMail_SMTP}, {"NFE_MAIL_User", &txtMail_User},
      {"NFE_MAIL_Pass", &txtMail_Pass}, {"NFE_MAIL_From", &txtMail_From},
      {"NFE_MAIL_Cco", &txtMail_Cco},   {"NFE_MAIL_Cco2", &txtMail_Cco2},
  };
  for (const auto& [key, field] : fields) {
    // The key is a char pointer, so without the string_view this would compare addresses instead
    // of text. The password alone takes the secret road, to match how load_branch reads it.
    if (std::string_view(key) == "NFE_MAIL_Pass")
      security::SaveSecretSetting(Session().Connection(), key, field->Text(), description(key),
                                  kModule, branch);
    else
      Marn_Generic::SaveSetting(key, "S", field->Text(), description(key), kModule, {}, branch);
  }
}

// Shared by cmdSave_Click and cmdStatus_Click, so a setting added here is stored by the status
// query as well.
void frmNFE_Config::save_transmission_keys(const std::string& branch) {
  const auto save = [&](const char* key, const char* type, const std::string& value) {
    Marn_Generic::SaveSetting(key, type, value, description(key), kModule, {}, branch);
  };
  const auto secret = [&](const char* key, const std::string& value) {
    security::SaveSecretSetting(Session().Connection(), key, value, description(key), kModule,
                                branch);
  };
  save("NFE_CERT_A1_ARQUIVO", "S", vb::Trim(txtA1_Arquivo.Text()));
  // Stored as typed, since a space may belong to a password; the token below is trimmed, which
  // also removes blanks picked up by pasting.
  secret("NFE_CERT_A1_SENHA", txtA1_Senha.Text());
  save("NFE_CSC_ID", "S", vb::Trim(txtCSC_Id.Text()));
  secret("NFE_CSC_TOKEN", vb::Trim(txtCSC_Token.Text()));
  save("NFE_WS_TIMEOUT", "N", vb::Trim(txtWS_Timeout.Text()));
  // The 0 has to be written out, because load_branch takes an empty setting as on.
  save("NFE_ENVIO_SINCRONO", "S", chkEnvio_Sincrono.Value() == 1 ? "1" : "0");
  save("NFE_WS_CA_ARQUIVO", "S", vb::Trim(txtWS_CA.Text()));
}

void frmNFE_Config::cmdA1_Browse_Click() {
  ui::FileDialogRequest request;
  request.title = "Certificado Digital A1 da Filial";
  request.filter = "Certificado A1 (PKCS#12)|*.pfx;*.p12";
  const std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (chosen && !chosen->empty()) txtA1_Arquivo.SetText(*chosen);
}

// The NF-e module asks the authorisation service of the branch's state how it is, with the
// certificate and addresses shown (written first, as the module reads them).
void frmNFE_Config::cmdStatus_Click() {
  if (!module_installed()) return;
  const std::string branch = selected_branch();
  // Both writes come before the message and without Validar_Parametros, so a status query works
  // while other tabs are still incomplete.
  save_module_path();
  save_transmission_keys(branch);
  Cls_Interop interop;
  std::string id, error;
  // There are three outcomes: an answer is shown with the module's text, a failure without text is
  // reported as silence, and a failure with text shows that text as a warning.
  if (interop.Send_Message(Cls_Interop::kModuloNFe, "CONSULTAR_STATUS_SERVICO", id, "", "", error,
                           branch, true)) {
    dialog("Status do Serviço", "A SEFAZ respondeu: " + interop.Get_Simple_Response(id),
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
  } else if (error.empty()) {
    communication_failure();
  } else {
    dialog("Status do Serviço", error, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  }
}

void frmNFE_Config::cmdEnderecos_Click() {
  frmNFe_WebServices addresses;
  addresses.ShowModal();
  if (addresses.loaded()) addresses.Unload();
}

void frmNFE_Config::cmdMail_Test_Click() {
  if (!module_installed()) return;
  const std::string branch = selected_branch();
  save_module_path();
  // Stored before the question is asked, so answering No cancels the message but keeps the mail
  // settings just written.
  save_mail_keys(branch);
  // One copy of the address serves both the question and the final notice, so the two name the
  // same one.
  const std::string from = txtMail_From.Text();
  if (dialog("Teste de Envio", "Confirma envio de mensagem de teste para " + from + "?",
             Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  Cls_Interop interop;
  std::string id, error;
  if (!interop.Send_Message(Cls_Interop::kModuloNFe, interop_subjects::SENDMAIL_TEST, id, "", "",
                            error, branch, true)) {
    communication_failure(error);
    return;
  }
  dialog("Teste Enviado",
         "Uma mensagem de teste foi enviada para " + from +
             ". Verifique se a mensagem chegou para confirmar que o envio de e-mail automático "
             "irá funcionar.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
}

void frmNFE_Config::cmdFoto_Abrir_Click() {
  ui::FileDialogRequest request;
  request.title = "Logotipo com Dimensão de 310 x 85 Pixels";
  request.filter = "Arquivos de Imagens (JPEG ou BITMAP)|*.bmp;*.jpg";
  request.initial_dir = mod_API::program_folder().string();
  const std::optional<std::string> chosen = ui::host().file_dialog(request);
  // The dialog can return a typed name, so the file's existence is checked before it is opened.
  if (!chosen || chosen->empty() || !std::filesystem::exists(*chosen)) return;
  const std::optional<pictures::PictureSize> size = pictures::read_picture_size(*chosen);
  // The filter goes by extension alone; a file whose size cannot be read as a picture is refused
  // here, and the current logo and any earlier choice stay.
  if (!size) {
    dialog("Logotipo",
           "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do "
           "tipo BMP ou JPG.",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  imgLogo.SetPicture(*chosen);
  // Remembered as the user's own file and stored by cmdSave_Click. shown_logo_ is left as it was,
  // so the temporary copy shown before is still deleted when the form unloads.
  pending_logo_ = *chosen;
  lblFoto_Dimensao.SetCaption("Dimensões: " + std::to_string(size->width) + " x " +
                              std::to_string(size->height) + " Pixels");
  // Advice, not a refusal: a logo of 310 x 90 brings up this message but remains chosen.
  if (size->width != 310 || size->height != 85)
    dialog("Logotipo",
           "ATENÇÃO! As dimensões do logotipo estão fora do padrão de 310 x 85 Pixels. Isso pode "
           "ocasionar logotipo distorcido nos relatórios ou relatórios mais lentos para exibição "
           "e impressão. Por favor, prefira substituir o logotipo pelo padrão informado.",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
}

bool frmNFE_Config::Validar_Parametros() {
  // Without a module path the check stops here with its own warning. The tests after it gather
  // their issues in one list, so the user sees them together.
  if (!module_installed()) return false;
  Cls_Security security;
  if (!optModo_Producao.Value() && !optModo_Homologacao.Value())
    security.AddPendencia("O Modo de Operação não foi definido.", kBlocking);
  if (optSistemaUninfe.Value()) {
    const std::string folder = vb::Trim(txtUninfe.Text());
    std::error_code ec;
    // Checked just when UniNFE is the transmitter; a blank folder and one that does not exist
    // raise the same issue.
    if (folder.empty() || !std::filesystem::exists(folder, ec))
      security.AddPendencia("A pasta base do Projeto Open Source UniNFE é inválida.", kReleasable);
  }
  // The mail account is required only when automatic sending of the NF-e is ticked. Fields holding
  // nothing but spaces count as empty.
  if (chkNFE_Mail.Value() == 1) {
    const std::pair<ui::TextBox*, const char*> required[] = {
        {&txtMail_SMTP, "O servidor SMTP não foi especificado."},
        {&txtMail_User, "O usuário do Logon de e-mail não foi especificado."},
        {&txtMail_Pass, "A senha do usuário de Logon de e-mail não foi especificada."},
        {&txtMail_From, "O endereço \"De:\" do endereço de e-mail não foi especificado."},
    };
    for (const auto& [field, text] : required)
      if (vb::Trim(field->Text()).empty()) security.AddPendencia(text, kBlocking);
  }
  const std::string certificate = vb::Trim(txtA1_Arquivo.Text());
  std::error_code missing;
  // The A1 certificate is optional, so an empty field passes. A folder or a path that cannot be
  // examined is refused, the error code keeping the latter from throwing.
  if (!certificate.empty() && !std::filesystem::is_regular_file(certificate, missing))
    security.AddPendencia("O arquivo do certificado digital A1 não foi encontrado.", kBlocking);
  // Val gives 0 for a blank or non-numeric text, so those fall below 1 and are refused too; 1 and
  // 600 themselves pass.
  const double wait = vb::Val(vb::Trim(txtWS_Timeout.Text()));
  if (wait < 1 || wait > 600)
    security.AddPendencia("A espera pela resposta da SEFAZ deve ficar entre 1 e 600 segundos.",
                          kBlocking);
  // The workstation's own zone is saved as empty whatever its offset; only a zone typed by
  // hand must be one of Brazil's, behind UTC.
  if (optTZ_Especifico.Value() && vb::Val(vb::Trim(txtTime_Zone.Text())) >= 0)
    security.AddPendencia("O Time Zone especificado é inválido.", kBlocking);
  // With no issues the save goes ahead unasked. Otherwise the answer of VerifyPendencias decides,
  // and the event text it takes is not used here.
  if (security.CountPendencias() == 0) return true;
  std::string event;
  return security.VerifyPendencias("", "", "", event);
}

void frmNFE_Config::cmdSave_Click() {
  const std::string branch = selected_branch();
  // Comes before the first write, so a refused validation leaves the stored settings as they were.
  if (!Validar_Parametros()) return;
  // The site is a parameter because NFE_TIME_ZONE below is stored with an empty one, unlike its
  // neighbours.
  auto save = [&](const char* key, const char* type, const std::string& value,
                  const std::string& site) {
    Marn_Generic::SaveSetting(key, type, value, description(key), kModule, {}, site);
  };
  auto flag = [](const ui::CheckBox& box) { return std::string(box.Value() == 1 ? "1" : "0"); };
  save_module_path();
  save("NFE_CERT_NAME", "S", txtCertificado.Text(), branch);
  // Written as 1 or 2; load_branch shows production for 1 and homologation for the rest.
  save("NFE_MODO_OPERACAO", "N", optModo_Producao.Value() ? "1" : "2", branch);
  save("NFE_XML_VERSAO", "S", optXML_310.Value() ? "310" : "400", branch);
  // Written just for UniNFE: a branch with another transmitter, shown by the disabled option,
  // keeps its stored value.
  if (optSistemaUninfe.Value()) save("NFE_TRANSMISSOR", "S", "UNINFE", branch);
  save("NFE_UNINFE_PATH", "S", vb::Trim(txtUninfe.Text()), branch);
  save("NFE_CODE_MASK", "N", flag(chkMascaraCodigo), branch);
  save("NFE_DESC_MASK", "N", flag(chkMascaraDescricao), branch);
  save("NFE_PEDIDO_CLIENTE", "N", flag(chkPedidoCliente), branch);
  save("NFE_PEDIDO_CLIENTE_CORPO", "N", flag(chkPedidoCliente_Corpo), branch);
  save("NFE_NOSSO_PEDIDO_CORPO", "N", flag(chkNossoPedido_Corpo), branch);
  save("NFE_VENDEDOR_CORPO", "N", flag(chk_NFE_VENDEDOR_CORPO), branch);
  save("NFE_CONTATO_CLIENTE_CORPO", "N", flag(chk_NFE_CONTATO_CLIENTE_CORPO), branch);
  save("NFE_PED_CLI_ANFAVEA", "N", flag(chkANFAVEA), branch);
  save("NFE_INFO_LOTE", "N", flag(chkLotes), branch);
  save("NFE_SEND_MAIL", "N", flag(chkNFE_Mail), branch);
  save("NFSE_SEND_MAIL", "N", flag(chkNFSE_Mail), branch);
  save("NFE_SEND_MAIL_SSL", "N", flag(chkNFE_SEND_MAIL_SSL), branch);
  save("NFE_SEND_MAIL_STARTTLS", "N", flag(chkNFE_SEND_MAIL_STARTTLS), branch);
  save("NFE_SEND_MAIL_CDO", "N", flag(chkNFE_SEND_MAIL_CDO), branch);
  save_mail_keys(branch);
  save_transmission_keys(branch);
  save("NFE_SEND_MAIL_SMTP_PORT", "N", vb::Trim(txtNFE_SMTP_PORT.Text()), branch);
  save("NFE_SEND_MAIL_DANFE", "N", flag(chkNFE_SEND_MAIL_DANFE), branch);
  // The workstation's zone is saved as empty, not as its offset, and Form_Load reads that as the
  // standard option and works the offset out again. A typed -4 is saved as -4.
  save("NFE_TIME_ZONE", "N", optTZ_Padrao.Value() ? "" : vb::Trim(txtTime_Zone.Text()), "");
  save("NFE_TIME_DIF_SERVIDOR", "N", vb::Trim(txtDiferenca_Servidor.Text()), branch);
  // A logo is stored only if one was picked in this window, and the file may have been moved or
  // deleted since then.
  if (!pending_logo_.empty() && std::filesystem::exists(pending_logo_))
    nfe_config::save_logo(branch, pending_logo_);
  dialog("Parâmetros Alterados!", "Os parâmetros foram alterados com sucesso.", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
  // The window closes after the confirmation, and its unloading removes the temporary logo.
  Unload();
}

void frmNFE_Config::cmdFechar_Click() { Unload(); }

}  // namespace fiscal
