// How a document form uses the XML import form: a fresh form with the caller's inputs is shown
// modally and unloaded again; when its import finished the caller gets the staged NF-e's id,
// the issuer's keys and the imported file, and fills its own document from the staged rows.
#pragma once

#include <optional>
#include <string>

namespace purchasing::xml_import {

struct XmlImportRequest {
  int modo_emitente = 1;      // 1 supplier, 2 customer
  int origem_importacao = 0;  // 0 inbound document, 1 manual fiscal document
  std::string filial;
  std::string dist_pkey_forcado, cust_pkey_forcado;
};

struct XmlImportResult {
  std::string ide_id, dist_pkey, cust_pkey;
  std::string path, file_name;  // panArquivo's caption and tag
};

std::optional<XmlImportResult> run_xml_import(const XmlImportRequest& request);

}  // namespace purchasing::xml_import
