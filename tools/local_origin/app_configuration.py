"""The policy and the configuration that the app fetches at its start."""

import hashlib
import json

from . import sister_apps

_MEDIA_SET = "local"


def policy(origin):
    """Its tokens are digests, so the app notices a rebuilt player or a changed configuration."""
    return json.dumps({
        "k": 0,
        "p": 0,
        "ce": digest(configuration(origin.addresses).encode()),
        "pe": origin.player_digest,
    })


def configuration(addresses):
    return json.dumps({
        "playerURL": f"http://{addresses.host('static')}/modules/vantor.so",
        "storeURL": f"http://{addresses.host('static')}/modules/ordwynstore.so",
        "contact": "mailto:feedback@ordwyn.example",
        "plugins": {"example": f"http://{addresses.host('static')}/plugins/progress-line.so"},
        "applicationLinks": sister_apps.links(addresses),
        "mediator": "http://{host}/pickwell/5/select/version/2.0/mediaset/{mediaset}/vpid/{id}{filter}",
        "mediaProfiles": {"local": {"mediaset_wifi": _MEDIA_SET, "mediaset_cellular": _MEDIA_SET}},
        "profiles": {"default": {"default": "local"}},
    }, indent=2)


def digest(content):
    return hashlib.sha256(content).hexdigest()
