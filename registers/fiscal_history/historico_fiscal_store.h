// The store of fiscal histories (`Historicos_Fiscais`): reading a history by its key, finding
// it by its code, saving it as the register edits it and deleting it unless something still
// points to it. Every typed value reaches the statements as a parameter. Works on the
// session's connection; a save and a delete each run as one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace registers {

// What the register edits of a history. Percentages are decimal texts with "." as the mark
// ("18.000"), so that the stored value is exactly what was typed; nullopt stores NULL (not
// forced).
struct HistoricoFiscal {
  std::optional<std::int64_t> id;  // hifs_id; none for a history not yet saved
  std::string code;                // written by the insert only
  std::string name;
  std::string text;
  std::string cfop_in, cfop_in_desc, cfop_out, cfop_out_desc;
  std::optional<std::string> origin, cst, csosn, cst_pis, cst_cofins;
  std::optional<std::string> icms, base_icms, iva, aliquota_pis, aliquota_cofins;
  std::optional<int> memo_to;  // 1 or 2; nullopt leaves the column out of the statement
  int st_padrao = 0;
  int st_diferencial = 0;
  int st_ignorar_iva_ajustado = 0;
  // The ICMS-ST base pair; nullopt leaves both columns out of the statement.
  std::optional<int> st_ignorar_reducao;
  std::optional<std::string> st_base;
  int show_os = 0, show_orc = 1, show_pv = 1, show_nf = 1, show_pc = 1;
};

// The code as it is stored: trimmed and filled with "0" on the left to 3 characters.
std::string stored_historico_code(const std::string& typed);

// The history of that key, every edited column as stored (NULL texts as ""); nullopt when no
// row has it.
std::optional<HistoricoFiscal> load_historico(std::int64_t id);

// The key of the history whose code, read as a whole number, equals the typed one ("12",
// "012" and "00012" find the same history); the lowest key when several share it. None for a
// typed text that is not a whole number; stored codes that are not whole numbers never match.
std::optional<std::int64_t> find_historico_by_code(const std::string& typed);

// Inserts the history (id empty) or updates the row of its id, in one transaction. An insert
// returns the new key; an update returns the id when the row was there, nullopt when it is
// gone. A database failure is raised to the caller with nothing written.
std::optional<std::int64_t> save_historico(const HistoricoFiscal& h);

// What still points to a history: one line per kind of referring record, with their count
// ("Tipos de Movimento: 2"). Kinds whose tables or columns this database lacks are skipped.
std::vector<std::string> historico_references(std::int64_t id);

struct DeleteOutcome {
  bool deleted = false;
  std::vector<std::string> references;  // why it was refused; empty when nothing refers to it
};

// Deletes the history in one transaction unless something points to it (then nothing is
// deleted and the references say what). deleted is false also when no row had the key.
DeleteOutcome delete_historico(std::int64_t id);

// The message that tells the user why a history cannot be deleted.
std::string referenced_historico_message(const std::vector<std::string>& references);

// One entry of a tax code list the register offers: its code and its description.
struct TaxCodeEntry {
  std::string code;
  std::string desc;
};

// The tax code lists, each in code order. The ICMS origin, CST and CSOSN descriptions come
// trimmed; the PIS and COFINS ones as stored.
std::vector<TaxCodeEntry> icms_origins();
std::vector<TaxCodeEntry> icms_situations();
std::vector<TaxCodeEntry> csosn_codes();
std::vector<TaxCodeEntry> pis_situations();
std::vector<TaxCodeEntry> cofins_situations();

// The code and description (both trimmed) of the fiscal classification of that key; nullopt
// when no row has it.
struct FiscalClassificationEntry {
  std::string code;
  std::string desc;
};
std::optional<FiscalClassificationEntry> fiscal_classification_by_key(const std::string& key);

// The histories' list print: code, name and text of every history, trimmed, in the order of
// the given columns (only hifs_code, hifs_nome and hifs_desc count; others are passed over),
// then by key.
struct HistoricoListingRow {
  std::string code, name, text;
};
std::vector<HistoricoListingRow> historico_listing(const std::vector<std::string>& sort_columns);

}  // namespace registers
