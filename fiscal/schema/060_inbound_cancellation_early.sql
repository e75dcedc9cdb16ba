-- Rows hanging on inbound items that the cancellation of an inbound document deletes.
CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Dependency (
  fddp_pkey citext PRIMARY KEY DEFAULT NEWID(),
  fddp_origem_fiit_fkey citext
);
CREATE TABLE IF NOT EXISTS Ressarcimento_ICMS_CAT42 (
  rict_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rict_fiit_fkey citext
);
