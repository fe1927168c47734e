// Materials of the batched model. Every vertex carries the index of its part;
// the part's colour, opacity and explode offset come from two small float
// textures, so selecting, hiding, isolating, colouring or exploding any
// number of parts only rewrites those textures, never the geometry.
//
// A part's opacity value selects the pass that draws it: 1 the opaque pass,
// between 0 and 1 the transparent pass, 0 none. Vertices of parts that a pass
// does not draw are moved outside the clip volume.

import * as THREE from 'three';

export const SIRKA_TEXTURY = 1024;

export class StavDielov {
  constructor(pocet) {
    this.pocet = pocet;
    const vyska = Math.max(1, Math.ceil(pocet / SIRKA_TEXTURY));
    this.farby = new Float32Array(SIRKA_TEXTURY * vyska * 4);
    this.posuny = new Float32Array(SIRKA_TEXTURY * vyska * 4);
    this.texFarby = new THREE.DataTexture(this.farby, SIRKA_TEXTURY, vyska, THREE.RGBAFormat, THREE.FloatType);
    this.texPosuny = new THREE.DataTexture(this.posuny, SIRKA_TEXTURY, vyska, THREE.RGBAFormat, THREE.FloatType);
    for (const t of [this.texFarby, this.texPosuny]) {
      t.minFilter = THREE.NearestFilter;
      t.magFilter = THREE.NearestFilter;
      t.generateMipmaps = false;
      t.needsUpdate = true;
    }
    this.uniforms = {
      uPartState: { value: this.texFarby },
      uPartOffset: { value: this.texPosuny },
      uPartWidth: { value: SIRKA_TEXTURY },
    };
  }

  nastavFarbu(i, farba, alfa) {
    const o = i * 4;
    this.farby[o] = farba.r;
    this.farby[o + 1] = farba.g;
    this.farby[o + 2] = farba.b;
    this.farby[o + 3] = alfa;
  }

  nastavPosun(i, x, y, z) {
    const o = i * 4;
    this.posuny[o] = x;
    this.posuny[o + 1] = y;
    this.posuny[o + 2] = z;
  }

  alfa(i) {
    return this.farby[i * 4 + 3];
  }

  posun(i) {
    const o = i * 4;
    return [this.posuny[o], this.posuny[o + 1], this.posuny[o + 2]];
  }

  obnov() {
    this.texFarby.needsUpdate = true;
    this.texPosuny.needsUpdate = true;
  }

  dispose() {
    this.texFarby.dispose();
    this.texPosuny.dispose();
  }
}

const VS_DEKLARACIE = /* glsl */ `
attribute float partIndex;
uniform highp sampler2D uPartState;
uniform highp sampler2D uPartOffset;
uniform int uPartWidth;
uniform vec2 uAlphaRange;
varying vec4 vPart;
`;

const VS_PROJEKCIA = /* glsl */ `
int partI = int(partIndex + 0.5);
ivec2 partC = ivec2(partI % uPartWidth, partI / uPartWidth);
vec4 partState = texelFetch(uPartState, partC, 0);
vec3 partOffset = texelFetch(uPartOffset, partC, 0).xyz;
vPart = partState;
vec4 mvPosition = vec4(transformed, 1.0);
#ifdef USE_INSTANCING
  mvPosition = instanceMatrix * mvPosition;
#endif
mvPosition.xyz += partOffset;
mvPosition = modelViewMatrix * mvPosition;
gl_Position = projectionMatrix * mvPosition;
if (partState.a < uAlphaRange.x || partState.a > uAlphaRange.y) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
`;

// Alpha ranges of the passes.
const OPAQUE = new THREE.Vector2(0.995, 2.0);
const PRIEHLADNE = new THREE.Vector2(0.001, 0.995);

function uprav(material, stav, rozsah, farbaZoStavu) {
  material.onBeforeCompile = (shader) => {
    Object.assign(shader.uniforms, stav.uniforms);
    shader.uniforms.uAlphaRange = { value: rozsah };
    shader.vertexShader = shader.vertexShader
      .replace('#include <common>', '#include <common>\n' + VS_DEKLARACIE)
      .replace('#include <project_vertex>', VS_PROJEKCIA);
    shader.fragmentShader = shader.fragmentShader.replace('#include <common>', '#include <common>\nvarying vec4 vPart;');
    if (farbaZoStavu)
      shader.fragmentShader = shader.fragmentShader.replace(
        'vec4 diffuseColor = vec4( diffuse, opacity );',
        'vec4 diffuseColor = vec4( vPart.rgb, opacity * vPart.a );',
      );
  };
  material.customProgramCacheKey = () => 'vlb3d-diely-' + (farbaZoStavu ? 'f' : 'c');
  return material;
}

export function materialDielov(stav, priehladny, rovinyRezu) {
  const m = new THREE.MeshStandardMaterial({
    color: 0xffffff,
    metalness: 0.15,
    roughness: 0.55,
    side: THREE.DoubleSide,
    transparent: priehladny,
    depthWrite: !priehladny,
    clippingPlanes: rovinyRezu,
    polygonOffset: true,
    polygonOffsetFactor: 1,
    polygonOffsetUnits: 1,
  });
  return uprav(m, stav, priehladny ? PRIEHLADNE : OPAQUE, true);
}

export function materialHran(stav, rovinyRezu) {
  const m = new THREE.LineBasicMaterial({ color: 0x000000, clippingPlanes: rovinyRezu });
  return uprav(m, stav, OPAQUE, false);
}

// Writes part index + 1 as a colour, for picking: only parts drawn opaque are
// picked, the transparent surroundings are not.
export function materialVyberu(stav, rovinyRezu) {
  return new THREE.ShaderMaterial({
    uniforms: { ...stav.uniforms, uAlphaRange: { value: OPAQUE } },
    clipping: true,
    clippingPlanes: rovinyRezu,
    side: THREE.DoubleSide,
    vertexShader: /* glsl */ `
      #include <common>
      ${VS_DEKLARACIE}
      varying float vIndex;
      #include <clipping_planes_pars_vertex>
      void main() {
        vec3 transformed = position;
        ${VS_PROJEKCIA}
        vIndex = partIndex + 1.0;
        #include <clipping_planes_vertex>
      }`,
    fragmentShader: /* glsl */ `
      varying float vIndex;
      #include <clipping_planes_pars_fragment>
      void main() {
        #include <clipping_planes_fragment>
        float i = floor(vIndex + 0.5);
        gl_FragColor = vec4(mod(i, 256.0), mod(floor(i / 256.0), 256.0), floor(i / 65536.0), 255.0) / 255.0;
      }`,
  });
}
