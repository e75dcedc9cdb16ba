-- Tables of this area that earlier areas read, with the columns known so far; the issue that
-- builds this area completes them in later files.

-- Sales.
CREATE TABLE Moviment_Type (
  moty_pkey citext PRIMARY KEY,
  moty_venda smallint DEFAULT 0
);

-- Financial codes, receivables, payables and their movements.
CREATE TABLE Moviment_Finance_Type (
  mofi_pkey citext PRIMARY KEY,
  mofi_valo_liquid smallint DEFAULT 0,
  mofi_emissao smallint DEFAULT 0
);

-- Sellers: an employee may sell when a row of his key is here (the cash-desk login checks it).
CREATE TABLE seller (
  sell_pkey citext PRIMARY KEY
);

-- Customers and suppliers, with the columns of the default registers that the start-up creates:
-- the consumer customer and the issuing-company supplier, both of key "01000000".
CREATE TABLE Customer (
  cust_pkey citext PRIMARY KEY,
  cust_ente citext,
  cust_code citext,
  cust_desc citext,
  cust_alia citext,
  cust_docu_01 citext,             -- CNPJ or CPF
  cust_docu_02 citext,             -- state registration or RG
  cust_adrr citext,
  cust_numb citext,
  cust_comp citext,
  cust_zip citext,
  cust_neib citext,
  cust_city citext,
  cust_coun citext,
  cust_stat citext
);

CREATE TABLE Distributor (
  dist_pkey citext PRIMARY KEY,
  dist_ente citext,
  dist_code citext,
  dist_desc citext,
  dist_alia citext,
  dist_is___ente smallint DEFAULT 0,  -- 1: the supplier is the company itself
  dist_docu_01 citext,
  dist_docu_02 citext,
  dist_adrr citext,
  dist_numb citext,
  dist_comp citext,
  dist_zip citext,
  dist_neib citext,
  dist_city citext,
  dist_stat citext
);
