-- The branches whose sellers may be the second seller of a product line on the firm's budgets:
-- one row per line and branch.
CREATE TABLE IF NOT EXISTS QUENDA_Linha_Produto_Filial_Vendedor (
  alpfv_lnprd_id integer NOT NULL,
  alpfv_site citext NOT NULL,
  PRIMARY KEY (alpfv_lnprd_id, alpfv_site)
);
