// The branch's row as the export files and the assessment reports name it: its name, CNPJ,
// state and municipal registrations (trimmed; all empty when the row is missing).
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace exports {

struct SiteDocuments {
  std::string name, cnpj, ie, im;
};

SiteDocuments site_documents(db::Connection& conn, const std::string& site_key);

}  // namespace exports
