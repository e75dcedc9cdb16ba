-- Fabric shipped to customers that has not all come back: the work table rebuilt before the
-- pending-returns report reads it. One content for the whole database; a rebuild replaces it
-- whole under a table lock, so two workstations printing at once never mix their rows.
CREATE TABLE IF NOT EXISTS Report_Tecidos_Pendente (
  rptc_pkey citext PRIMARY KEY,
  rptc_site citext,
  rptc_fiot_pkey citext,
  rptc_fiot_fiou_fkey citext,
  rptc_fiot_qty numeric(19,4),
  rptc_qtde_pendente numeric(19,4),
  rptc_kard_almx citext
);
