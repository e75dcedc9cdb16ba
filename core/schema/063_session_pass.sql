-- One-time passes a session gives a program of ours it starts (the registers program), so that
-- it works as the same user without asking the password again. Only the pass's SHA-256 is
-- kept; a pass is good once and for two minutes.
CREATE TABLE VOQ_Sessao_Passe (
  sepa_hash text PRIMARY KEY,          -- hex SHA-256 of the pass
  sepa_cuse_fkey citext NOT NULL,      -- the user (`VOQ_User.cuse_pkey`)
  sepa_validade timestamp NOT NULL     -- good until then
);
