/*
 * Fills the inbound document on screen from a staged NF-e, starting from an access key the user
 * types. Importar_XML turns that key into a staged record and the emitter code into a supplier or
 * customer key, then hands both to Preenche_Nota_XML. That method does its lookups first and
 * changes the document only once no earlier entry was found. It shows nothing itself: its result
 * tells the caller whether the document was filled and which messages are due.
 */
#include "purchasing/inbound/commands/inbound_nfe_fill.h"

#include <utility>

#include "core/session_context.h"
#include "core/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/commands/inbound_commands.h"
#include "purchasing/inbound/inbound_apportionment.h"
#include "purchasing/inbound/inbound_totals.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/inbound/store/staged_nfe_store.h"

namespace purchasing::inbound {

NfeFillResult Preenche_Nota_XML(db::Connection& conn, InboundDocument& doc, std::int64_t ide_id,
                                const std::string& dist_pkey, const std::string& cust_pkey,
                                const std::string& file_name, const std::string& path) {
  NfeFillResult result;
  const std::string state = store::issuer_state(conn, dist_pkey, cust_pkey);
  std::optional<store::StagedNfe> nfe =
      store::load_staged_nfe(conn, ide_id, state, Session().CompanyCode);
  if (!nfe) return result;

  // The same NF-e entered before, by its access key or by issuer, series and number.
  const std::string numero = Voq_Proc::ZeroFill(nfe->numero, 10);
  // A customer counts as issuer only when no supplier key is given; if both keys came in, the
  // supplier would win.
  const bool customer = dist_pkey.empty() && !cust_pkey.empty();
  std::optional<std::string> existing = store::find_by_access_key(conn, nfe->chave_acesso);
  // The second lookup runs only when the access key found nothing and an issuer is known. For a
  // customer the supplier position takes the fixed key 01000000 and the customer key identifies
  // the issuer.
  if (!existing && (!dist_pkey.empty() || customer))
    existing = store::find_document(conn, customer ? "01000000" : dist_pkey,
                                    customer ? cust_pkey : "", nfe->serie, numero);
  if (existing) {
    const std::optional<InboundDocument> other = store::load(conn, *existing);
    // If the document found cannot be loaded, its key is reported in place of its number.
    result.already_entered_as = other ? vb::Trim(other->numero) : *existing;
    return result;
  }

  InboundDocumentValues& v = doc.values;
  v.rateio_desabilitado = true;
  if (!dist_pkey.empty() || customer) {
    v.emitente_fornecedor = !customer;
    // Mid counts from 1, so this drops the first two characters: key "01000123" gives the code
    // "000123".
    v.emitente_codigo = vb::Mid(customer ? cust_pkey : dist_pkey, 3);
  }
  doc.serie = nfe->serie;
  doc.numero = numero;
  // Without this the filled document would still carry the key of the one that was on screen
  // before.
  doc.key.clear();
  v.recalcular_itens = false;
  doc.data_emissao = nfe->emissao;
  doc.modelo = "55";
  doc.nfe_chave_acesso = nfe->chave_acesso;
  doc.nfe_xml_filename = file_name;
  doc.xml_path = path;
  for (store::StagedNfeItem& s : nfe->items) {
    if (!s.linked) {
      result.unlinked.push_back(std::to_string(s.nItem) + " - " + s.cProd + " - " + s.xProd);
      continue;
    }
    // The code and description must be read here, because the next statement moves the item out of
    // the staged record.
    if (s.grade) result.not_split.push_back(s.item.codigo + " - " + s.item.descricao);
    v.items.push_back(std::move(s.item));
  }
  if (nfe->totals) {
    v.frete = nfe->totals->frete;
    v.seguro = nfe->totals->seguro;
    v.despesas = nfe->totals->outras;
    v.desconto = nfe->totals->desconto;
    v.total_documento = nfe->totals->total;
  }
  // The header charges have to be in place before the spreading, and the spreading before the
  // totals.
  Atualiza_Rateio(v);
  Calcula_Total(v);
  result.filled = true;
  return result;
}

// Returns true only when the document was filled; each refusal or cancelled prompt returns false
// before the host is told of a change.
bool Importar_XML(InboundDocument& doc, InboundCommandHost& host) {
  db::Connection& conn = Session().Connection();
  const std::string code = vb::Trim(doc.values.emitente_codigo);
  if (code.empty()) {
    host.message("Informe o emitente da nota antes de importar o XML.",
                 ui::vbOKOnly + ui::vbExclamation);
    return false;
  }
  // The register key is the company code followed by the code padded to six digits: company "01"
  // and code "123" give "01000123".
  const std::string key = Session().CompanyCode + Voq_Proc::ZeroFill(code, 6);
  const std::string access_key =
      vb::Trim(host.input("Informe a chave de acesso da NF-e recebida:", "Importar XML"));
  if (access_key.empty()) return false;
  const std::optional<std::int64_t> staged = store::staged_nfe_by_access_key(conn, access_key);
  if (!staged) {
    host.message("Nenhuma NF-e com esta chave de acesso foi recebida pelo conector.",
                 ui::vbOKOnly + ui::vbExclamation);
    return false;
  }
  // Exactly one of the two keys is passed filled, which is how the callee tells a supplier from a
  // customer.
  const NfeFillResult r = Preenche_Nota_XML(conn, doc, *staged, doc.issuer_is_customer() ? "" : key,
                                            doc.issuer_is_customer() ? key : "", "", "");
  if (!r.already_entered_as.empty()) {
    host.message("Esta NF-e já foi lançada na nota fiscal [" + r.already_entered_as +
                     "]. A importação foi cancelada.",
                 ui::vbOKOnly + ui::vbExclamation);
    return false;
  }
  if (!r.filled) return false;
  host.document_changed();
  if (!r.unlinked.empty())
    host.message(
        "Os itens abaixo da NF-e não estão vinculados a um produto cadastrado e não "
        "foram incluídos na nota:\r\n\r\n" +
            vb::Join(r.unlinked, "\r\n"),
        ui::vbOKOnly + ui::vbExclamation);
  if (!r.not_split.empty())
    host.message(
        "Os itens abaixo possuem grade e foram incluídos sem distribuição pela grade:"
        "\r\n\r\n" +
            vb::Join(r.not_split, "\r\n"),
        ui::vbOKOnly + ui::vbInformation);
  return true;
}

}  // namespace purchasing::inbound
