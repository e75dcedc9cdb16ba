// The connector's staging of a supplier's NF-e XML file ("IMPORTAR_XML"): the file named by the
// request is read, checked and staged; the answer carries the staged id, or why it was refused.
#include "purchasing/inbound/xml_import/staging/nfe_staging.h"
#include "tools/companion_sim/sim.h"

namespace companion {

void add_xml_import_subjects(HandlerTable& t) {
  t["IMPORTAR_XML"] = [](const Request& r, db::Connection& conn) -> Answer {
    const purchasing::xml_import::StagingResult staged =
        purchasing::xml_import::stage_nfe_file(conn, r.sended_value);
    if (!staged.ide_id) return Answer::error(staged.error);
    return {true, "ide_id", std::to_string(*staged.ide_id)};
  };
}

}  // namespace companion
