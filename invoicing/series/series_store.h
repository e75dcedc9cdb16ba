// The fiscal series register's store: one series loaded and saved whole, the settlement
// movements a series may name, the list of every series, and the deletion of one. A new series
// takes its key from the shared numbering routine; the SAT activation signature is kept
// encrypted and given back in clear.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace invoicing::series {

struct SeriesRecord {
  std::string name, serie, modelo;
  std::optional<int> orientacao_danfe;  // written only for model "55"
  std::string modelo_ecf, padrao_nfse, sat_cnpj_sh, sat_versao_xml, sat_signac, url_nfse;
  std::string cash_mofi_fkey;  // empty: none
  std::string rpt;
  bool inativo = false, is_default = false, show_print = false, print_auto = false,
       print_vivi_number = false, sat_cloud = false;
};

std::optional<SeriesRecord> load_series(const std::string& seri_pkey);

// Inserts the series with the next key when `seri_pkey` is empty, else updates that series;
// returns the key. One transaction.
std::string save_series(const std::string& seri_pkey, const SeriesRecord& record);

struct SettlementMovement {
  std::string key, code, desc;
};
// The finance movements that settle a title, by code.
std::vector<SettlementMovement> settlement_movements();

struct SeriesRow {
  std::string name, serie, modelo, ativo, padrao, key;
};
// Every series, active or not, by name; "Ativo" and "Padrão" as the list shows them.
std::vector<SeriesRow> series_rows();

// Deletes the series; raises the server's error when rows still hold it.
void delete_series(const std::string& seri_pkey);

// Whether the session user may create, change and delete series.
bool may_keep_series();

}  // namespace invoicing::series
