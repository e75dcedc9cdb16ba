-- Quality dispositions and third-party certificates raised on inbound items: a disposition
-- forbids cancelling the inbound document; both keep their lot alive.
CREATE TABLE IF NOT EXISTS RQD (
  rrqd_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rrqd_prod_fkey citext,
  rrqd_lote_numero_fkey citext,
  rrqd_origem_fiit_fkey citext
);
CREATE TABLE IF NOT EXISTS Certificado_Terceiros (
  crtt_pkey citext PRIMARY KEY DEFAULT NEWID(),
  crtt_prod_fkey citext,
  crtt_lote_numero_fkey citext,
  crtt_fiit_fkey citext
);
