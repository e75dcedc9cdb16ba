-- Tables of this area that earlier areas read, with the columns known so far; the issue that
-- builds this area completes them in later files.

-- One shared conversion: pumc_orig_qtde of the origin unit equal pumc_dest_qtde of the
-- destination unit.
CREATE TABLE Product_Unit_Conversion (
  pumc_pkey citext PRIMARY KEY,
  pumc_orig_unme_fkey citext,
  pumc_orig_qtde numeric(19,6),
  pumc_dest_unme_fkey citext,
  pumc_dest_qtde numeric(19,6),
  pumc_regi_date timestamp
);

-- Products priced in a foreign currency (the currency quotation recalculation).
CREATE TABLE Product (
  prod_pkey citext PRIMARY KEY,
  prod_mone_fkey citext,
  prod_cust_exte numeric(19,4) DEFAULT 0,
  prod_nacionalizacao numeric(19,4) DEFAULT 0,
  prod_moqu_dia_fkey timestamp,
  prod_prmo_fkey citext,           -- the product's structure (kit or assembly)
  prod_tipr_fkey citext
);

-- Product structures and their component lines (kit explosion).
CREATE TABLE Product_Mount (
  prmo_pkey citext PRIMARY KEY,
  prmo_use_child smallint DEFAULT 0
);

CREATE TABLE Product_Mount_Iten (
  prmi_pkey citext PRIMARY KEY,
  prmi_prmo_fkey citext,
  prmi_prod_fkey citext,
  prmi_qty numeric(19,4),
  prmi_sell_price numeric(19,4),
  prmi_order integer,
  prmi_offline_prmo_fkey citext
);
CREATE INDEX product_mount_iten_mount ON Product_Mount_Iten (prmi_prmo_fkey);
