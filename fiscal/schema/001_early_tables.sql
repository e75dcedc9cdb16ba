-- Tables of this area that earlier areas read, with the columns known so far; the issue that
-- builds this area completes them in later files.

-- Items of an outbound fiscal document.
CREATE TABLE Fiscal_Document_Out_Item (
  fiot_pkey citext PRIMARY KEY,
  fiot_fiou_fkey citext,
  fiot_prod_fkey citext,
  fiot_qty numeric(19,4),
  fiot_kard_fkey citext,
  fiot_remessa_kard_fkey citext,
  fiot_remessa_almx_fkey citext,
  fiot_osit_fkey citext,
  fiot_pumc_fkey citext
);

-- Outgoing fiscal documents, their extension row, their series and their sales orders.
CREATE TABLE Fiscal_Series (
  seri_pkey citext PRIMARY KEY,
  seri_modelo citext,
  seri_name citext,
  seri_inativo smallint DEFAULT 0,
  seri_filial citext,              -- the branch; empty: every branch
  seri_default smallint DEFAULT 0
);

CREATE TABLE Fiscal_Document_Out (
  fiou_pkey citext PRIMARY KEY,
  fiou_stat citext,
  fiou_date timestamp,
  fiou_site citext,
  fiou_moty_fkey citext,
  fiou_sell_fkey citext,
  fiou_seri citext,
  fiou_valu numeric(19,4) DEFAULT 0
);

CREATE TABLE Fiscal_Document_Out_Ex (
  fiex_fiou_fkey citext PRIMARY KEY,
  fiex_grupo_fiou_fkey citext,
  fiex_troca_vivi_fkey citext
);

CREATE TABLE Fiscal_Document_Out_Sell_order (
  fise_fiou_fkey citext NOT NULL,
  fise_vivi_fkey citext NOT NULL
);
