/*
 * A request names a package, and the switch hands its entries, in their order, to that package's
 * writer. Each case builds its own writer, so no line survives from one request to the next.
 * `path` starts as the folder; Gerar_Arquivo replaces it with the file's full path, which is
 * returned.
 */
#include "exports/entries/entry_files.h"

#include <memory>

#include "core/services/hook_registry.h"
#include "exports/entries/Cls_Contmatic_LC.h"
#include "exports/entries/Cls_Dominio_LC.h"
#include "exports/entries/Cls_Folhamatic_LC.h"
#include "exports/entries/Cls_MyExpress_LC.h"
#include "platform/vb/format.h"

namespace exports::entries {
namespace {

std::string iso(const vb::DateTime& d) { return vb::Format(vb::Variant(d), "yyyy-MM-dd"); }

// Serves parents and children of multiple entries alike; simple entries go to the writer as
// separate arguments instead.
Cls_Contmatic_LC_Registro contmatic_record(const core::AccountingEntry& e) {
  Cls_Contmatic_LC_Registro r;
  r.Numero_Lancamento = e.number;
  r.Data = iso(e.date);
  r.Conta_Debito = e.debit;
  r.Conta_Credito = e.credit;
  r.Valor = e.value;
  r.Codigo_Historico = e.history_code;
  r.Complemento = e.complement;
  return r;
}

}  // namespace

std::string write_entry_file(const core::AccountingEntryFileRequest& q) {
  std::string path = q.folder;
  switch (q.package) {
    case core::EntryPackage::Contmatic: {
      Cls_Contmatic_LC file;
      // Credit goes before debit here, the reverse of the record's assignments above; both are
      // strings, so a swap would compile and exchange the accounts.
      for (const core::AccountingEntry& e : q.entries)
        file.Add_Lancamento_Simples(e.number, iso(e.date), e.credit, e.debit, e.value,
                                    e.history_code, e.complement);
      // Multiple entries follow all the simple ones, and this is the one package whose case reads
      // them.
      for (const core::MultipleEntry& m : q.multiple) {
        auto multiple = std::make_shared<Cls_Contmatic_LC_Multiplo>();
        multiple->Registro_Pai = contmatic_record(m.parent);
        for (const core::AccountingEntry& c : m.children)
          multiple->Add_Lancamento_Filho(
              std::make_shared<Cls_Contmatic_LC_Registro>(contmatic_record(c)));
        file.Add_Lancamento_Multiplo(multiple);
      }
      file.Gerar_Arquivo(path, q.alias, q.first);
      break;
    }
    case core::EntryPackage::Dominio: {
      Cls_Dominio_LC file;
      for (const core::AccountingEntry& e : q.entries)
        file.Add_Lancamento_Simples(q.alias, e.number, iso(e.date), e.credit, e.debit, e.value,
                                    e.history_code, e.complement);
      file.Gerar_Arquivo(path, q.alias, q.first, q.last);
      break;
    }
    case core::EntryPackage::Folhamatic: {
      Cls_Folhamatic_LC file;
      for (const core::AccountingEntry& e : q.entries)
        file.Add_Lancamento_Simples(e.number, iso(e.date), e.credit, e.debit, e.value,
                                    e.history_code, e.complement, q.typist);
      file.Gerar_Arquivo(path, q.alias, q.first);
      break;
    }
    // A line here has one account and a side instead of a debit and credit pair: the account comes
    // from e.debit and the side from e.side. The date goes in as a date, not as ISO text.
    case core::EntryPackage::MyExpress: {
      Cls_MyExpress_LC file;
      for (const core::AccountingEntry& e : q.entries)
        file.Add_Lancamento(q.alias, e.date, e.debit, e.history_code, e.complement, e.side,
                            e.value);
      file.Gerar_Arquivo(path, q.cnpj, q.account);
      break;
    }
  }
  return path;
}

// Until this has run, the core's write hook does not lead to write_entry_file.
void install_entry_files() {
  core::services::install(core::accounting_entry_files().write, &write_entry_file);
}

}  // namespace exports::entries
