-- Tables of this area that earlier areas read, with the columns known so far; the issue that
-- builds this area completes them in later files.

-- Bank and cash accounts (finance).
CREATE TABLE Bank_Account (
  bacc_pkey citext PRIMARY KEY,
  bacc_data_conciliacao timestamp -- movements up to this day are closed
);

CREATE TABLE Account_ToReceive (
  tore_pkey citext PRIMARY KEY,
  tore_regi_date timestamp,
  tore_valu numeric(19,4) DEFAULT 0,
  tore_valu_liqu numeric(19,4) DEFAULT 0,
  tore_acpa_fkey citext,
  tore_fiou_fkey citext,
  tore_rebate_percentual numeric(19,4) DEFAULT 0
);

CREATE TABLE Account_ToReceive_Moviment (
  remo_pkey citext PRIMARY KEY,
  remo_tore_fkey citext,
  remo_mofi_fkey citext,
  remo_valu numeric(19,4) DEFAULT 0,
  remo_movi_date timestamp
);

CREATE TABLE Account_ToPay (
  topa_pkey citext PRIMARY KEY,
  topa_regi_date timestamp,
  topa_valu_liqu numeric(19,4) DEFAULT 0
);

CREATE TABLE Account_ToPay_Moviment (
  pamo_pkey citext PRIMARY KEY,
  pamo_topa_fkey citext,
  pamo_mofi_fkey citext,
  pamo_valu numeric(19,4) DEFAULT 0,
  pamo_movi_date timestamp
);
