-- The CEST codes (Código Especificador da Substituição Tributária, Convênio ICMS 92/2015) with
-- the NCM each covers, which the product card's CEST search lists: one row per code and NCM.
CREATE TABLE IF NOT EXISTS Codigo_CEST (
  cest_codigo citext NOT NULL,
  cest_ncm citext NOT NULL,
  cest_descricao citext NOT NULL,
  PRIMARY KEY (cest_codigo, cest_ncm)
);
