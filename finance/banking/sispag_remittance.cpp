/*
 * Turns a list of payables into one SISPAG file and records them as sent, within a single
 * transaction. Each payable is locked and read through `SispagStore`, wrapped in a batch of its
 * own with one segment A or J record, and added to the `Cls_CNAB_Sispag_Itau` object, which
 * produces the text at the end. The file is written before the commit and removed if the commit
 * fails, so the records and the file stand or fall together.
 */
#include "finance/banking/sispag_remittance.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "core/data/marn_generic_transaction.h"
#include "finance/banking/Cls_CNAB_Sispag_Itau.h"
#include "finance/banking/remittance_text.h"
#include "finance/banking/sispag_store.h"
#include "platform/vb/dates.h"

namespace finance::banking {

namespace {

std::string digits_of(std::string v) {
  std::erase_if(v, [](char c) { return c < '0' || c > '9'; });
  return v;
}

// Fills what the segment A and J batches have in common: the debited account, the site and the
// payment codes. It is a template because the two batch types are set through members of the same
// names.
template <class Batch>
std::shared_ptr<Batch> batch_for(const SispagDebit& debit, const SispagSendTitle& t, int number) {
  auto b = std::make_shared<Batch>();
  b->Agencia_Debitada = debit.agency;
  b->Codigo_Lote = number;
  b->Conta_Debitada = debit.account;
  b->Conta_Debitada_DAC = debit.dac;
  b->Filial = t.site;
  b->Forma_Pagamento = t.form_code;
  b->Tipo_Pagamento = t.type_code;
  return b;
}

}  // namespace

// 09:05:07 gives "SP090507.txt". The name carries no date, so the same second on another day
// repeats it; `unused_path` then adds a suffix.
std::string sispag_file_name(vb::DateTime now) {
  return fmt::format("SP{:02d}{:02d}{:02d}.txt", now.hour(), now.minute(), now.second());
}

SispagRunResult run_sispag_remittance(db::Connection& conn, const SispagDebit& debit,
                                      const std::vector<std::string>& keys,
                                      const std::string& folder) {
  SispagRunResult result;
  SispagStore store(conn);
  Cls_CNAB_Sispag_Itau file(conn);
  file.Agencia_Debitada = debit.agency;
  file.Conta_Debitada = debit.account;
  file.Conta_Debitada_DAC = debit.dac;
  Marn_Generic::TransactionScope tx(conn, "frmCNAB_Sispag_Envio.cmdGerarArquivo_Click()");
  int batch = 1;
  for (const std::string& key : keys) {
    const std::optional<SispagSendTitle> t = store.lock_for_sending(key);
    if (!t) continue;  // deleted, or without SISPAG data, since the form listed it
    // This test comes before a number is taken, so skipped payables leave no gap in the batch
    // numbers.
    if (t->segment != "A" && t->segment != "J") {
      // A form of another segment has no record here: the payable is neither numbered nor
      // recorded as sent.
      result.other_segment.push_back(key);
      continue;
    }
    const int number = batch++;
    file.Filial = t->site;
    if (t->segment == "A") {
      auto lot = batch_for<Cls_CNAB_Sispag_ITAU_Lote_A>(debit, *t, number);
      auto r = std::make_shared<Cls_CNAB_Sispag_ITAU_Segmento_A>();
      r->Agencia_Favorecido = t->payee_agency;
      // The first two characters of the stored bank key are dropped: "01341" gives "341". A key of
      // two characters or fewer gives an empty code.
      r->Codigo_Banco_Favorecido = t->payee_bank.size() > 2 ? t->payee_bank.substr(2) : "";
      r->Codigo_Lote = std::to_string(number);
      r->Conta_DAC_Favorecido = t->payee_dac;
      r->Conta_SEM_DAC_Favorecido = t->payee_account;
      r->CPF_CNPJ_Favorecido = digits_of(t->supplier_document);
      r->Data_Pagamento = t->scheduled;
      r->Finalidade_Ted = t->ted_id;
      r->Finalidade_Doc = t->doc_id;
      r->Forma_Pagamento = t->form_code;
      r->Nome_Favorecido = t->supplier_name;
      // Always 1, because each batch holds a single record.
      r->Numero_Sequencial_Registro = 1;
      r->Topa_Pkey = t->key;
      r->Valor = t->net;
      lot->Adicionar_Segmento_A(std::move(r));
      file.Adicionar_Lote_A(std::move(lot));
    } else {
      auto lot = batch_for<Cls_CNAB_Sispag_ITAU_Lote_J>(debit, *t, number);
      auto r = std::make_shared<Cls_CNAB_Sispag_ITAU_Segmento_J>();
      r->Codigo_Barras = t->bar_code;
      r->Codigo_Lote = std::to_string(number);
      r->Data_Pagamento = t->scheduled;
      r->Data_Vencimento = t->due;
      r->Nome_Favorecido = t->supplier_name;
      r->Numero_Sequencial_Registro = 1;
      r->Topa_Pkey = t->key;
      r->Valor_Acrescimos = t->additions;
      r->Valor_Desconto = t->discounts;
      // The amount paid is worked out by the title itself and kept apart from `Valor_Titulo`, the
      // net value, and from the additions and discounts.
      r->Valor_Pagamento = t->payment();
      r->Valor_Titulo = t->net;
      lot->Adicionar_Segmento_J(std::move(r));
      file.Adicionar_Lote_J(std::move(lot));
    }
    // Recorded under the same batch number that went into the file, and still uncommitted: an
    // exception from here on must leave the scope without a commit.
    store.add_sent(*t, number);
    ++result.sent;
  }
  // No file is written when nothing was sent; `path` stays empty, and `other_segment` still tells
  // the caller which payables were passed over.
  if (result.sent == 0) {
    tx.commit();
    return result;
  }
  const std::filesystem::path path = unused_path(folder, sispag_file_name(vb::Now()));
  // The generated text is converted as a whole, and the final CR LF ends its last line. If the
  // write raises, the commit is never reached.
  write_remittance_file(path, to_latin1(file.Gerar_Arquivo()) + "\r\n");
  try {
    tx.commit();
  } catch (...) {
    // Without this removal a file could remain whose payables are not recorded as sent, and they
    // could be sent again in a second file. The original exception is passed on.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    throw;
  }
  result.path = path.string();
  return result;
}

}  // namespace finance::banking
