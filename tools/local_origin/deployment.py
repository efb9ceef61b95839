"""The deployment settings that point the app at this origin."""

import json
import re
import secrets
from urllib.parse import urlsplit

from . import PROJECT_ROOT, signing
from .addresses import DOMAIN

_PACKAGED_DOMAIN = "ordwyn.example"
_PACKAGED_HOST = re.compile(rf"([\w-]+)\.{re.escape(_PACKAGED_DOMAIN)}")
_BEACON_HOSTS = (
    "usageStatistics", "pageStatistics", "eventLogging", "analyticsCollection",
    "audienceMeasurement", "panelMeasurement", "realUserMonitoring",
)


def settings(addresses):
    """The packaged settings, with every host moved to this origin and with secrets of its own."""
    text = (PROJECT_ROOT / "deployment.json").read_text()
    text = _PACKAGED_HOST.sub(lambda host: addresses.host(host[1]), text)
    local = json.loads(text.replace(_PACKAGED_DOMAIN, DOMAIN))
    local["mediaSelection"]["requestProof"] = secrets.token_hex(20)
    local["statistics"]["collectionKey"] = secrets.token_hex(12)
    local["audienceMeasurement"]["publisherSecret"] = secrets.token_hex(16)
    local["modules"]["publicKey"] = signing.public_key() or ""
    return local


def is_beacon_host(local_settings, name):
    return any(urlsplit(f"//{local_settings['hosts'][key]}").hostname == name
               for key in _BEACON_HOSTS)
