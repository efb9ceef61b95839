"""The deployment settings that point the app at this origin."""

import json

from . import signing


def write(path, addresses, proof_constant):
    path.write_text(json.dumps({"modules": {"publicKey": signing.public_key() or ""}}))
