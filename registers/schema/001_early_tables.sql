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
