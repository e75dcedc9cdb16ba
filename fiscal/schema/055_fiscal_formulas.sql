-- Fiscal formulas: each names a server procedure of the installation that computes one tax of
-- a document item, and the version of the parameter list that procedure takes (1, 2 or 3). The
-- installation writes the rows; the item tax rules only read them.
CREATE TABLE IF NOT EXISTS Mapa_Fiscal_Formulas (
  mpfor_id citext PRIMARY KEY,
  mpfor_procedure citext,
  mpfor_procedure_versao integer
);
