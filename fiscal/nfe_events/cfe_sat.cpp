#include "fiscal/nfe_events/cfe_sat.h"

#include <string>

#include "core/data/recordset_fields.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

constexpr const char* kNoAnswer =
    "Falha de Comunicação. O Módulo VoqConector não respondeu à mensagem enviada.";
constexpr const char* kTitlesQuestion =
    "O Tipo de Movimento solicita geração de duplicatas, mas nenhuma foi definida.\r\n\r\nDeseja "
    "prosseguir mesmo sem duplicatas definidas?\r\n\r\nPara corrigir essa situação clique em "
    "\"NÃO\", detalhe a nota fiscal, vá na aba \"Cobrança\" e clique no botão \"Redefinir\".";

std::string text_of(const std::string& sql, const std::string& key) {
  db::Recordset rs = Session().Connection().open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string site_of(const std::string& key) {
  return vb::Trim(text_of("SELECT fiou_site FROM Fiscal_Document_Out WHERE fiou_pkey = $1", key));
}

// Sends the request; on failure tells which of the two failures it was.
bool request(std::string_view subject, const std::string& key, std::string& error,
             const char* title) {
  Cls_Interop interop;
  std::string id;
  if (interop.Send_Message(Cls_Interop::kModuloConector, subject, id, "", key, error, site_of(key),
                           true))
    return true;
  vb::MsgBox(error.empty() ? std::string(kNoAnswer)
                           : "O Módulo VoqConector respondeu à mensagem enviada, mas retornou o "
                             "erro abaixo:\r\n\r\n" +
                                 error,
             vb::vbCritical, title);
  return false;
}

// Titles demanded by the movement type and none defined (outside a billing group): the user
// decides whether to go on.
bool titles_accepted(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT (SELECT count(*) FROM Account_ToReceive WHERE tore_fiou_fkey = d.fiou_pkey),"
      " COALESCE(m.moty_gera_dupl, 0), COALESCE(btrim(x.fiex_grupo_fiou_fkey), '')"
      " FROM Fiscal_Document_Out d LEFT JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
      " LEFT JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
      " WHERE d.fiou_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_() || rs.Fields(0).Value().to_long() > 0 || !core::flag(rs, 1) ||
      !core::text_of(rs, 2).empty())
    return true;
  return vb::MsgBox(kTitlesQuestion, vb::vbYesNo + vb::vbQuestion, core::kAppTitle) == vb::vbYes;
}

// The consumer confirmed in the opening dialog and written on the document; false when the
// user cancelled it.
bool consumer_confirmed(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT c.cust_is___ente, d.fiou_cust_desc, d.fiou_cust_docu_01 FROM Fiscal_Document_Out d"
      " JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey WHERE d.fiou_pkey = $1",
      {db::Value(key)});
  const SatDialogs& dialogs = sat_dialogs();
  if (rs.EOF_() || !dialogs.open_coupon) return true;
  SatConsumer shown;
  shown.legal_entity = rs.Fields(0).Value().is_null() ? false : rs.Fields(0).Value().to_long() == 1;
  shown.document = core::text_of(rs, 2);
  if (!shown.legal_entity) shown.document = vb::Left(shown.document, 11);
  shown.name = core::trimmed(rs, 1);
  const std::optional<SatConsumer> confirmed = dialogs.open_coupon(shown);
  if (!confirmed) return false;
  Session().Connection().execute(
      "UPDATE Fiscal_Document_Out SET fiou_cust_docu_01 = $2, fiou_cust_desc = $3 WHERE"
      " fiou_pkey = $1",
      {db::Value(key), db::Value(Marn_Generic::OnlyDigits(db::Value(confirmed->document))),
       db::Value(vb::Trim(confirmed->name))});
  return true;
}

bool cloud_confirmed(const std::string& key, bool cancellation) {
  const SatDialogs& dialogs = sat_dialogs();
  return dialogs.cloud_wait && dialogs.cloud_wait(key, cancellation);
}

}  // namespace

SatDialogs& sat_dialogs() { return Session().State<SatDialogs>(); }

bool Cls_NotaFiscal::Print_CFE_SAT(const std::string& sFiou_Pkey, bool bImprimir_Boletos,
                                   bool bSAT_Cloud) {
  if (sFiou_Pkey.empty()) return false;
  if (!titles_accepted(sFiou_Pkey) || !consumer_confirmed(sFiou_Pkey)) return false;
  std::string error;
  if (!request(bSAT_Cloud ? interop_subjects::EMITIR_SAT_NUVEM : interop_subjects::EMITIR_SAT,
               sFiou_Pkey, error, core::kAppTitle)) {
    if (!error.empty())
      Session().Connection().execute(
          "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2 WHERE fiou_pkey = $1",
          {db::Value(sFiou_Pkey), db::Value(error)});
    return false;
  }
  // A cloud issue the window did not see confirmed was still accepted: nothing is finished.
  if (bSAT_Cloud && !cloud_confirmed(sFiou_Pkey, false)) return true;
  Print_CFE_SAT_Finalizar(sFiou_Pkey);
  vb::MsgBox("CF-e SAT gerado com sucesso.", vb::vbInformation, core::kAppTitle);
  if (bImprimir_Boletos) {
    const std::string group = vb::Trim(
        text_of("SELECT fiex_grupo_fiou_fkey FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1",
                sFiou_Pkey));
    Imprimir_Boletos_666(group.empty() ? sFiou_Pkey : group, "");
  }
  return true;
}

bool Cls_NotaFiscal::RePrint_CFE_SAT(const std::string& sFiou_Pkey) {
  if (sFiou_Pkey.empty()) return false;
  std::string error;
  return request(interop_subjects::IMPRIMIR_SAT, sFiou_Pkey, error, "REIMPRESSÃO DE SAT");
}

bool Cls_NotaFiscal::Cancelar_CFE_SAT(const std::string& sFiou_Pkey, bool bSAT_Cloud) {
  if (sFiou_Pkey.empty()) return false;
  // A CF-e the SAT never authorised needs no cancellation there.
  if (vb::Trim(text_of("SELECT fiou_nfe_chave_acesso FROM Fiscal_Document_Out WHERE fiou_pkey ="
                       " $1",
                       sFiou_Pkey))
          .empty())
    return true;
  std::string error;
  if (!request(bSAT_Cloud ? interop_subjects::CANCELAR_SAT_NUVEM : interop_subjects::CANCELAR_SAT,
               sFiou_Pkey, error, core::kAppTitle))
    return false;
  if (!bSAT_Cloud || cloud_confirmed(sFiou_Pkey, true))
    vb::MsgBox("CF-e SAT cancelado com sucesso.", vb::vbInformation, core::kAppTitle);
  return true;
}

bool Cls_NotaFiscal::CFE_Cloud_Processar_Retorno_Autorizacao(const std::string& sFiou_Pkey) {
  return !vb::Trim(text_of("SELECT fiou_nfe_chave_acesso FROM Fiscal_Document_Out WHERE"
                           " fiou_pkey = $1",
                           sFiou_Pkey))
              .empty();
}

bool Cls_NotaFiscal::CFE_Cloud_Processar_Retorno_Cancelamento(const std::string& sFiou_Pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT count(*) FROM Fiscal_Document_Out_Events WHERE fdov_fiou_fkey = $1 AND"
      " fdov_tpEvento = $2 AND fdov_descEvento = 'SAT Cancelado'",
      {db::Value(sFiou_Pkey), db::Value(TP_EVENTO_CANCELAMENTO)});
  return rs.Fields(0).Value().to_long() > 0;
}

}  // namespace fiscal
