#include "fiscal/nfe/return_pass.h"

#include <fmt/format.h>

#include <exception>

#include "core/data/marn_generic_transaction.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/nfe/return_pass_steps.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace fiscal::nfe {
namespace detail {
namespace {

namespace fs = std::filesystem;

db::Connection& conn() { return Session().Connection(); }

// The digits at the start of a file name, without leading zeros; "0" when there are none.
std::string batch_of(const fs::path& file) {
  const std::string name = file.filename().string();
  std::size_t n = 0;
  while (n < name.size() && std::isdigit(static_cast<unsigned char>(name[n]))) ++n;
  const std::size_t first = name.find_first_not_of('0');
  if (n == 0 || first >= n) return "0";
  return name.substr(first, n - first);
}

bool is_receipt_answer(const std::string& name, std::string_view upper_ending) {
  return name.size() >= upper_ending.size() &&
         vb::UCase(name.substr(name.size() - upper_ending.size())) == upper_ending;
}

// Step 1: the batch the transmitter put a document in.
void batch_numbers(PassContext& pass) {
  for_each_file(pass, 1, "-num-lot.xml", nullptr, [&](const fs::path& file) {
    const XmlDocument doc = XmlDocument::load_file(file);
    if (!doc.loaded()) return Disposition::Unreadable;
    std::string batch = doc.value_or_empty("NumeroLoteGerado");
    if (batch.empty()) return Disposition::Leave;
    // Kept without leading zeros, as the receipt files' names are read (batch_of).
    const std::size_t first = batch.find_first_not_of('0');
    batch = first == std::string::npos ? "0" : batch.substr(first);
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_numero = $2 WHERE fiou_nfe_chave_acesso = $1",
        {db::Value(stem(file, "-num-lot.xml")), db::Value(batch)});
    return Disposition::Move;
  });
}

constexpr const char* kWithoutReceipt =
    " WHERE fiou_nfe_lote_numero = $1 AND (fiou_nfe_lote_recibo IS NULL OR"
    " btrim(fiou_nfe_lote_recibo) = '')";

// Steps 2 and 3: the batch's receipt, or the error that refused the batch. A receipt is
// written only while the documents of the batch have none.
void batch_receipts(PassContext& pass) {
  const auto not_receipt_answer = [](const std::string& name) {
    return is_receipt_answer(name, "-PRO-REC.XML");
  };
  for_each_file(pass, 2, "-rec.xml", not_receipt_answer, [&](const fs::path& file) {
    const XmlDocument doc = XmlDocument::load_file(file);
    if (!doc.loaded()) return Disposition::Unreadable;
    const db::Value time = time_param(doc);
    conn().execute(std::string("UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2,"
                               " fiou_nfe_lote_recibo = $3, fiou_nfe_lote_datetime ="
                               " COALESCE($4::timestamp, fiou_nfe_lote_datetime)") +
                       kWithoutReceipt,
                   {db::Value(batch_of(file)), db::Value(vb::Trim(status_of(doc))),
                    db::Value(vb::Trim(doc.value_or_empty("nRec"))), time});
    return Disposition::Move;
  });
  for_each_file(
      pass, 3, "-rec.err",
      [](const std::string& name) { return is_receipt_answer(name, "-PRO-REC.ERR"); },
      [&](const fs::path& file) {
        conn().execute(
            std::string("UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2") + kWithoutReceipt,
            {db::Value(batch_of(file)), db::Value(error_text(file))});
        return Disposition::Move;
      });
}

// Step 4: the authority's answer for the first document of a receipt query.
void authorisation_results(PassContext& pass) {
  for_each_file(pass, 4, "-pro-rec.xml", nullptr, [&](const fs::path& file) {
    const XmlDocument doc = XmlDocument::load_file(file);
    if (!doc.loaded()) return Disposition::Unreadable;
    const std::optional<std::size_t> at = doc.find("chNFe");
    if (!at) return Disposition::Move;
    const std::string key = doc.value_or_empty("chNFe");
    const std::string status = status_of(doc, *at);
    const db::Value time = time_param(doc, *at);
    const std::string protocol = doc.value_or_empty("nProt", *at);
    const std::string digest = doc.value_or_empty("digVal", *at);
    const std::string code = status.substr(0, 3);
    const int kind = code == "100" ? 1 : code == "101" ? 2 : 0;
    // The updated documents tell their key and month at once.
    db::Recordset updated = conn().open(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2, fiou_nfe_digest_value = $3,"
        " fiou_nfe_protocolo = CASE WHEN $5::int = 1 THEN $4 ELSE fiou_nfe_protocolo END,"
        " fiou_nfe_protocolo_datetime = CASE WHEN $5::int = 1 THEN $6::timestamp"
        " ELSE fiou_nfe_protocolo_datetime END,"
        " fiou_nfe_canc_protocolo = CASE WHEN $5::int = 2 THEN $4 ELSE fiou_nfe_canc_protocolo END,"
        " fiou_nfe_canc_datetime = CASE WHEN $5::int = 2 THEN $6::timestamp"
        " ELSE fiou_nfe_canc_datetime END WHERE fiou_nfe_chave_acesso = $1"
        " RETURNING fiou_pkey, to_char(fiou_date, 'YYYYMM')",
        {db::Value(key), db::Value(status), db::Value(digest), db::Value(protocol), db::Value(kind),
         time});
    std::optional<KeyedDocument> document;
    for (; !updated.EOF_(); updated.MoveNext()) {
      KeyedDocument d{updated.Fields(0).Value().text_or_empty(),
                      updated.Fields(1).Value().text_or_empty()};
      if (!document || d.pkey < document->pkey) document = d;
    }
    if (document && is_denial(pass, status)) {
      conn().execute(
          "UPDATE Fiscal_Document_Out_Ex SET fiex_nfe_protocolo_denegacao = $2,"
          " fiex_nfe_protocolo_denegacao_datetime = $3::timestamp WHERE fiex_fiou_fkey = $1",
          {db::Value(document->pkey), db::Value(protocol), time});
    }
    if (!document) return Disposition::Move;
    store_filed_xml(pass, key, *document, key + "-procNFe.xml", false, true);
    store_filed_xml(pass, key, *document, key + "-procCancNFe.xml", true, false);
    return Disposition::Move;
  });
}

// Steps 5 and 6: the error texts of a receipt query and of a document.
void error_files(PassContext& pass) {
  for_each_file(pass, 5, "-pro-rec.err", nullptr, [&](const fs::path& file) {
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2 WHERE fiou_nfe_lote_recibo = $1",
        {db::Value(stem(file, "-pro-rec.err")), db::Value(error_text(file))});
    return Disposition::Move;
  });
  for_each_file(pass, 6, "-nfe.err", nullptr, [&](const fs::path& file) {
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2 WHERE fiou_nfe_chave_acesso = $1",
        {db::Value(stem(file, "-nfe.err")), db::Value(error_text(file))});
    return Disposition::Move;
  });
}

void show_failure(const PassContext& pass, const std::exception& e) {
  std::string description = e.what();
  if (const auto* rt = dynamic_cast<const vb::RuntimeError*>(&e)) description = rt->description();
  vb::MsgBox(fmt::format("Atenção, ocorreram problemas durante tentaiva de ler os retornos.\r\n\r\n"
                         "Último Arquivo: {}\r\nErl: {}\r\nErro: {}",
                         pass.last_file, pass.step, description),
             vb::vbCritical, core::kAppTitle);
}

}  // namespace

PassReaders& readers() { return Session().State<PassReaders>(); }

std::string stem(const fs::path& file, std::string_view ending) {
  const std::string name = file.filename().string();
  if (name.size() >= ending.size() &&
      name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
    return name.substr(0, name.size() - ending.size());
  return name;
}

void for_each_file(PassContext& pass, int step, std::string_view ending,
                   const std::function<bool(const std::string& name)>& skip,
                   const std::function<Disposition(const fs::path&)>& apply) {
  pass.step = step;
  std::vector<fs::path> files;
  for (const fs::path& file : list_files(pass.folder.retorno(), ending))
    if (!skip || !skip(file.filename().string())) files.push_back(file);
  if (files.empty()) return;
  // A file is taken out of the others' reach (moved to the log) before it is applied; one
  // left or unreadable goes back. The step's writes are one transaction: when it fails, every
  // file it took goes back to "Retorno" with nothing of it written.
  std::vector<std::pair<fs::path, fs::path>> taken_files;
  const auto put_back = [](const fs::path& taken, const fs::path& original) {
    std::error_code ec;
    fs::rename(taken, original, ec);
  };
  try {
    Marn_Generic::TransactionScope tx("frmFaturamento.Processar_Retornos_UniNFE()");
    for (const fs::path& file : files) {
      pass.last_file = file.filename().string();
      const std::optional<fs::path> taken = take_to_log(pass.folder, file);
      if (!taken) continue;  // another workstation took it first
      taken_files.emplace_back(*taken, file);
      const Disposition d = apply(*taken);
      if (d == Disposition::Move) continue;
      taken_files.pop_back();
      if (d == Disposition::Delete) {
        fs::remove(*taken);
      } else {
        put_back(*taken, file);
        if (d == Disposition::Unreadable) pass.result.unreadable.push_back(file);
      }
    }
    tx.commit();
  } catch (...) {
    for (const auto& [taken, original] : taken_files) put_back(taken, original);
    throw;
  }
  pass.result.applied += static_cast<int>(taken_files.size());
}

std::string status_of(const XmlDocument& doc, std::size_t from) {
  const std::optional<std::string> stat = doc.value("cStat", from);
  if (!stat) return {};
  const std::optional<std::string> reason = doc.value("xMotivo", from);
  return reason ? *stat + "-" + *reason : *stat;
}

db::Value time_param(const XmlDocument& doc, std::size_t from) {
  const std::optional<std::string> t = receipt_time(doc.value_or_empty("dhRecbto", from));
  return t ? db::Value(*t) : db::Value::null();
}

bool is_denial(PassContext& pass, const std::string& status) {
  if (!pass.denials) {
    pass.denials.emplace();
    db::Recordset rs =
        conn().open("SELECT nfes_cstat::text FROM NFe_Stat WHERE nfes_denegacao <> 0");
    for (; !rs.EOF_(); rs.MoveNext())
      pass.denials->insert(vb::UCase(rs.Fields(0).Value().text_or_empty()));
  }
  return pass.denials->count(vb::UCase(status.substr(0, 3))) > 0;
}

std::optional<KeyedDocument> document_by_key(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT fiou_pkey, to_char(fiou_date, 'YYYYMM') FROM Fiscal_Document_Out"
      " WHERE fiou_nfe_chave_acesso = $1 ORDER BY fiou_pkey LIMIT 1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return KeyedDocument{rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()};
}

bool store_filed_xml(const PassContext& pass, const std::string& key, const KeyedDocument& doc,
                     const std::string& file_name, bool cancellation, bool qr_code) {
  const fs::path file = pass.folder.autorizados(doc.month) / file_name;
  std::error_code ec;
  if (doc.month.empty() || !fs::is_regular_file(file, ec)) return false;
  const XmlDocument xml = XmlDocument::load_file(file);
  conn().execute(cancellation ? "UPDATE Fiscal_Document_Out SET fiou_nfe_canc_xml_filename = $2,"
                                " fiou_nfe_canc_xml = $3 WHERE fiou_nfe_chave_acesso = $1"
                              : "UPDATE Fiscal_Document_Out SET fiou_nfe_xml_filename = $2,"
                                " fiou_nfe_xml = $3 WHERE fiou_nfe_chave_acesso = $1",
                 {db::Value(key), db::Value(file_name), db::Value(xml.text())});
  if (!qr_code) return true;
  // The CDATA markers go in case the QR code was read as markup.
  std::string qr = xml.value_or_empty("qrCode");
  for (const std::string_view marker : {std::string_view("<![CDATA["), std::string_view("]]>")})
    for (std::size_t p; (p = qr.find(marker)) != std::string::npos;) qr.erase(p, marker.size());
  if (!vb::Trim(qr).empty()) {
    conn().execute(
        "UPDATE Fiscal_Document_Out_Ex SET fiex_nfe_qrCode = $2 WHERE fiex_fiou_fkey = $1",
        {db::Value(doc.pkey), db::Value(qr)});
  }
  return true;
}

}  // namespace detail

void install_event_tag_reader(EventTagReader reader) {
  detail::readers().events = std::move(reader);
}

void install_nfse_return_reader(const std::string& standard, NfseReturnReader reader) {
  auto& list = detail::readers().nfse;
  for (auto& [s, r] : list)
    if (s == standard) {
      r = std::move(reader);
      return;
    }
  list.emplace_back(standard, std::move(reader));
}

ReturnPassResult Processar_Retornos_UniNFE(const std::vector<std::string>& branches) {
  ReturnPassResult result;
  detail::PassContext pass{{}, {}, result, {}, 0};
  try {
    for (const std::string& branch : branches) {
      const std::optional<TransmitterFolder> folder = transmitter_folder(branch);
      if (!folder) continue;
      pass.folder = *folder;
      pass.branch = branch;
      detail::batch_numbers(pass);
      detail::batch_receipts(pass);
      detail::authorisation_results(pass);
      detail::error_files(pass);
      detail::situation_steps(pass);
      detail::nfse_step(pass);
    }
    pass.step = 12;
    pass.last_file.clear();
    detail::cancellation_sweep();
  } catch (const std::exception& e) {
    result.failed = true;
    detail::show_failure(pass, e);
  }
  return result;
}

}  // namespace fiscal::nfe
