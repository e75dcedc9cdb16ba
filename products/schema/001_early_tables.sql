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
  prod_moqu_dia_fkey timestamp
);
