-- The documents one Nota Fiscal Paulista screen lists and the function each is sent with
-- ("I" inclusion, "R" rectification, "" not sent). Every list rebuild takes a selection key of
-- its own, so screens on any number of workstations never share or drop each other's rows.
CREATE TABLE IF NOT EXISTS NFP_Selection (
  nfps_sele citext NOT NULL,
  Pkey citext NOT NULL,
  Nota citext,
  Emissao timestamp,
  CFOP citext,
  Cust_Dist_Desc citext,
  State citext,
  Situacao citext,
  Total_NF numeric(19,4),
  Funcao citext,
  Justificativa text,
  nfps_created timestamp DEFAULT now(),
  PRIMARY KEY (nfps_sele, Pkey)
);

-- When a document was registered: the series D file lists its documents in that order.
ALTER TABLE Fiscal_Document_Out ADD COLUMN IF NOT EXISTS fiou_regi_date timestamp;
